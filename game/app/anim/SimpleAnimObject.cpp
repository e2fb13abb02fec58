/*
 * Forwards one show or hide to the enabled animation components on the same object. The list is
 * gathered on first need and kept as handles, so entries destroyed later are skipped. Durations
 * are read from the first component but written to all that remain.
 */
#include "app/anim/SimpleAnimObject.h"

#include "app/anim/SimpleAnimBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::SimpleAnimation {

// Components added after the first call stay out of the list while checkInit is set.
void SimpleAnimObject::Initialize() {
    if (checkInit) return;
    simpleAnim.clear();
    for (auto* c : GetGameObject().GetComponents<SimpleAnimBase>()) simpleAnim.emplace_back(c);
    checkInit = true;
}

void SimpleAnimObject::Run(bool show, const std::function<void()>& onEnd, bool immediately) {
    Initialize();
    for (auto& h : simpleAnim) {
        SimpleAnimBase* anim = h.Get();
        if (!anim || !anim->Enabled()) continue;
        if (show) anim->Show(onEnd, immediately);
        else anim->Hide(onEnd, immediately);
    }
    if (simpleAnim.empty()) {
        engine::Log::Error(GetGameObject().Name() + (show ? " Show failed, there is no Simple Anim component"
                                                          : " Hide failed, there is no Simple Anim component"));
        // With no component to run the callback, it runs here so the caller is not left waiting.
        if (onEnd) onEnd();
    }
    // Records the last request, not its end: true already while the show tweens still run.
    hasShown = show;
}

void SimpleAnimObject::Show(std::function<void()> onEndStart, bool immediately) { Run(true, onEndStart, immediately); }

void SimpleAnimObject::Hide(std::function<void()> onEndHide, bool immediately) { Run(false, onEndHide, immediately); }

SimpleAnimBase* SimpleAnimObject::GetAnimBase() {
    Initialize();
    if (simpleAnim.empty() || !simpleAnim.front()) {
        engine::Log::Error("This SimpleAnimObject does not have any SimpleAnimBase component");
        return nullptr;
    }
    return simpleAnim.front().Get();
}

// Unlike GetAnimBase, this does not gather the list; before Initialize it logs an error and
// returns 0.
float SimpleAnimObject::TimeDuration() {
    if (simpleAnim.empty() || !simpleAnim.front()) {
        engine::Log::Error("SimpleObject has no SimpleAnimBase");
        return 0.f;
    }
    return simpleAnim.front()->timeDuration;
}

void SimpleAnimObject::SetTimeDuration(float seconds) {
    for (auto& h : simpleAnim)
        if (h) h->timeDuration = seconds;
}

}  // namespace Halvorin::SimpleAnimation
