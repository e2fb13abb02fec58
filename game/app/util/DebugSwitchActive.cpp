/*
 * Decides from build and debug mode whether its object is active. Awake applies the state once
 * and, if asked to listen, subscribes Apply to the mode change until OnDestroy.
 */
#include "app/util/DebugSwitchActive.h"

#include "app/util/DebugManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::Utils {

void DebugSwitchActive::Awake() {
    // A token of 0 means not subscribed, so a second Awake adds no second listener.
    if (listenToDebugModeChange && !token_) {
        engine::Handle<DebugSwitchActive> self(this);
        token_ = DebugManager::onDebugModeChange.Add([self](bool) {
            if (auto* s = self.Get()) s->Apply();
        });
    }
    Apply();
}

void DebugSwitchActive::OnDestroy() {
    if (token_) DebugManager::onDebugModeChange.Remove(token_);
    token_ = 0;
}

void DebugSwitchActive::Apply() {
    // Any mode value other than ShowInDebugBuild, even an undefined one such as 1, follows the
    // debug mode.
    bool visible = mode == Modes::ShowInDebugBuild ? engine::Application::IsDevBuild() : DebugManager::IsDebugMode();
    if (GetGameObject().ActiveSelf() != visible) GetGameObject().SetActive(visible);
}

bool DebugSwitchActive::OnValidate() const {
    if (mode == Modes::ShowOnlyInDebugMode || mode == Modes::ShowInDebugBuild) return true;
    engine::Log::Error("Field [mode] of " + GetGameObject().Name() + " has invalid value [" +
                       std::to_string(static_cast<int>(mode)) + "]");
    return false;
}

}  // namespace Halvorin::Utils
