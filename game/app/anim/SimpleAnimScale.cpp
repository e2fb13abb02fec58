/*
 * Tweens one scale factor for all axes; a show first resets to scaleStart, while a hide starts
 * from the current scale.
 */
#include "app/anim/SimpleAnimScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimScale::Show(bool immediately) { Show(std::function<void()>{}, immediately); }

void SimpleAnimScale::Hide(bool immediately) { Hide(std::function<void()>{}, immediately); }

void SimpleAnimScale::Show(std::function<void()> onEndStart, bool immediately) {
    NoteRequest();
    engine::Transform& t = GetTransform();
    if (immediately) {
        if (onEndStart) onEndStart();
        t.SetLocalScale(engine::Vec3(scaleEnd));
        return;
    }
    // Set ahead of the tween so that a delayed show waits at scaleStart.
    t.SetLocalScale(engine::Vec3(scaleStart));
    auto tw = engine::tween::Scale(t, scaleEnd, ShowDuration());
    Configure(tw, true, std::move(onEndStart));
}

void SimpleAnimScale::Hide(std::function<void()> onEndHide, bool immediately) {
    NoteRequest();
    engine::Transform& t = GetTransform();
    const float duration = HideAnimDuration();
    // A zero duration snaps: with timeDuration 0.385, a hideAnimDuration of -1 falls back to 0.385
    // s and tweens, while 0 ends here.
    if (immediately || duration <= 0) {
        t.SetLocalScale(engine::Vec3(scaleStart));
        if (onEndHide) onEndHide();
        return;
    }
    auto tw = engine::tween::Scale(t, scaleStart, duration);
    Configure(tw, false, std::move(onEndHide));
}

}  // namespace Halvorin::SimpleAnimation
