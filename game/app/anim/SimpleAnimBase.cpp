#include "app/anim/SimpleAnimBase.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimBase::Awake() {
    const bool askedBefore = requested_;
    Initialize();
    // A show asked for before this component was created (another component's
    // creation hook ran first) must not be undone by the hidden state.
    if (hideOnAwake && !askedBefore) Hide(true);
}

void SimpleAnimBase::Initialize() { initialized = true; }

void SimpleAnimBase::OnEnable() {
    if (triggerAnim == TimeTriggerAnim::OnEnable) Show(false);
}

void SimpleAnimBase::Start() {
    if (triggerAnim == TimeTriggerAnim::OnStart) Show(false);
}

void SimpleAnimBase::Show(bool immediately) {
    Initialize();
    Show(std::function<void()>{}, immediately);
}

void SimpleAnimBase::Hide(bool immediately) {
    Initialize();
    Hide(std::function<void()>{}, immediately);
}

void SimpleAnimBase::Show(std::function<void()> /*onEndStart*/, bool /*immediately*/) { Initialize(); }

void SimpleAnimBase::Hide(std::function<void()> /*onEndHide*/, bool /*immediately*/) { Initialize(); }

engine::tween::Tween& SimpleAnimBase::Configure(engine::tween::Tween& t, bool show, std::function<void()> onEnd) const {
    t.SetEase(show ? showEase : hideEase).SetRealtime(ignoreTimeScale).SetOwner(this);
    if (show) t.SetDelay(ShowDelay());
    if (onEnd) t.OnComplete(std::move(onEnd));
    return t;
}

}  // namespace Halvorin::SimpleAnimation
