/*
 * Moves an object between two points in the plane, by jump or by tween. Show and Hide initialise
 * first, because Position and SetPosition choose between rect transform and local position by
 * whether rect was found, and then leave the movement to Slide.
 */
#include "app/anim/SimpleAnimSlide.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimSlide::Initialize() {
    if (initialized) return;
    SimpleAnimBase::Initialize();
    rect = GetComponent<engine::ui::RectTransform>();
}

engine::Vec2 SimpleAnimSlide::Position() const {
    if (engine::ui::RectTransform* r = rect.Get()) return r->AnchoredPosition();
    const engine::Vec3& p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void SimpleAnimSlide::SetPosition(engine::Vec2 p) {
    if (engine::ui::RectTransform* r = rect.Get()) r->SetAnchoredPosition(p);
    else GetTransform().SetLocalPosition({p.x, p.y, 0.f});
}

void SimpleAnimSlide::Slide(const engine::Vec2* from, engine::Vec2 to, float duration, bool show,
                            std::function<void()> onEnd, bool immediately) {
    NoteRequest();
    if (immediately) {
        SetPosition(to);
        if (onEnd) onEnd();
        return;
    }
    // A show passes posStart and restarts there; a hide passes null and leaves from the current
    // position, for example halfway through a show.
    if (from) SetPosition(*from);
    // The lambdas hold a handle rather than this, so a tween that outlives the component writes
    // nothing.
    engine::Handle<SimpleAnimSlide> self(this);
    auto t = engine::tween::To(
        this, [self] { return self ? self->Position() : engine::Vec2(0.f); },
        [self](const engine::Vec2& p) {
            if (self) self->SetPosition(p);
        },
        to, duration);
    Configure(t, show, std::move(onEnd));
    if (show) _currentShowTweener = t;
    else _currentHideTweener = t;
}

void SimpleAnimSlide::Show(std::function<void()> onEndStart, bool immediately) {
    Initialize();
    Slide(&posStart, posEnd, ShowDuration(), true, std::move(onEndStart), immediately);
}

void SimpleAnimSlide::Hide(std::function<void()> onEndHide, bool immediately) {
    Initialize();
    const float d = HideAnimDuration();
    // A duration of 0 or less becomes 0.1 s, so this hide still slides; 0.5 stays 0.5.
    Slide(nullptr, posStart, d > 0 ? d : 0.1f, false, std::move(onEndHide), immediately);
}

}  // namespace Halvorin::SimpleAnimation
