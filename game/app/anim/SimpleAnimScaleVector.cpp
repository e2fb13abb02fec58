/*
 * Tweens an object's local scale between two per-axis vectors, or sets it at once when asked. The
 * forms without a callback pass an empty one to the other two, which do the work: there the
 * callback is called directly after a jump, or handed to Configure along with the tween.
 */
#include "app/anim/SimpleAnimScaleVector.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimScaleVector::Show(bool immediately) { Show(std::function<void()>{}, immediately); }

void SimpleAnimScaleVector::Hide(bool immediately) { Hide(std::function<void()>{}, immediately); }

void SimpleAnimScaleVector::Show(std::function<void()> onEndStart, bool immediately) {
    NoteRequest();
    engine::Transform& t = GetTransform();
    if (immediately) {
        t.SetLocalScale(scaleEnd);
        if (onEndStart) onEndStart();
        return;
    }
    // An animated show restarts from scaleStart even if the object is already partly shown; a hide
    // sets no start value.
    t.SetLocalScale(scaleStart);
    auto tw = engine::tween::Scale(t, scaleEnd, ShowDuration());
    Configure(tw, true, std::move(onEndStart));
}

void SimpleAnimScaleVector::Hide(std::function<void()> onEndHide, bool immediately) {
    NoteRequest();
    engine::Transform& t = GetTransform();
    const float duration = HideAnimDuration();
    // A zero or negative hide duration takes the immediate path too.
    if (immediately || duration <= 0) {
        t.SetLocalScale(scaleStart);
        if (onEndHide) onEndHide();
        return;
    }
    auto tw = engine::tween::Scale(t, scaleStart, duration);
    Configure(tw, false, std::move(onEndHide));
}

}  // namespace Halvorin::SimpleAnimation
