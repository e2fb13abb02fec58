#include "app/screenstack/SceneAnimation.h"

#include <memory>

#include "app/anim/SimpleAnimBase.h"
#include "app/anim/SimpleAnimObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::ScenesManager {

void SceneAnimation::Show(std::function<void()> onEndShow) { Run(true, std::move(onEndShow)); }

void SceneAnimation::Hide(std::function<void()> onEndHide) { Run(false, std::move(onEndHide)); }

void SceneAnimation::Run(bool show, std::function<void()> onEnd) {
    SimpleAnimation::SimpleAnimObject* anim = animObject.Get();
    const bool instantly = show ? showInstantly : hideInstantly;
    if (!anim) {
        engine::Log::Warning("SceneAnimation on '" + GetGameObject().Name() + "' has no animObject");
        if (onEnd) onEnd();
        return;
    }
    // The object calls back once per enabled animation component; the screen
    // must hear of the end once, after the last of them.
    anim->Initialize();
    int expected = 0;
    for (const auto& h : anim->simpleAnim)
        if (h && h->Enabled()) ++expected;
    if (anim->simpleAnim.empty()) expected = 1;  // the object reports once after its error line

    if (expected == 0) {
        if (show) anim->Show(nullptr, instantly);
        else anim->Hide(nullptr, instantly);
        if (onEnd) onEnd();
        return;
    }
    auto remaining = std::make_shared<int>(expected);
    auto joined = [remaining, onEnd = std::move(onEnd)] {
        if (*remaining <= 0) return;
        if (--*remaining == 0 && onEnd) onEnd();
    };
    if (show) anim->Show(joined, instantly);
    else anim->Hide(joined, instantly);
}

}  // namespace Halvorin::ScenesManager
