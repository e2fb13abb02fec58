#pragma once
// The one way the game changes its main screen. The change goes through the
// screen stack's background load and fade; a change to "Gameplay" also waits
// for the gameplay screen to report that its level is set up. A load whose
// set-up never comes ends its wait with an error line after a bound, so no
// handler stays subscribed.
#include <any>
#include <cstddef>
#include <string>

#include "engine/core/Event.h"

namespace Halvorin::ScenesManager {

class SceneManagerWrapper {
public:
    static constexpr const char* GAMEPLAY_SCENE_NAME = "Gameplay";
    /// Interval between two checks of a pending change (real time).
    static constexpr float kPollSeconds = 0.1f;
    /// Longest wait for a change to load and set up (real time).
    static constexpr float kSetUpTimeoutSeconds = 30.f;

    /// Returns at once; the change continues on the main thread.
    static void LoadSceneWithLoadingUI(const std::string& sceneName, std::any data = {});

    /// Raised by the gameplay screen at the end of every activation.
    static engine::Event<>& GameplaySceneSetuped();
    /// Changes still waiting for their load or set-up.
    static std::size_t PendingChanges();
    /// Forgets pending changes and the set-up subscribers (between tests).
    static void ResetForTests();
};

}  // namespace Halvorin::ScenesManager
