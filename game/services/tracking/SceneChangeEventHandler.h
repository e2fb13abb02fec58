#pragma once
// Measures how long the player stays on each tracked main screen and reports
// it when the screen is left (visits under a second are not reported); sends
// "in_background" whenever the app loses focus. Listens to the screen stack's
// static events. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/tracking/SceneTrackingEvent.h"

namespace Halvorin::ScenesManager {
class Controller;
}

namespace OrvanGames::Common {

class SceneChangeEventHandler final : public engine::Component {
public:
    static constexpr const char* NULL_SCENE_NAME = "null";
    static constexpr const char* LoadingScreenSceneName = "LoadingScreen";
    static constexpr const char* LoadingAdSceneName = "LoadingAds";

    /// The handler; a new object carrying one when there is none.
    static SceneChangeEventHandler* Instance();
    /// One record per tracked screen, created on its first visit and reused.
    static std::map<std::string, std::shared_ptr<SceneTrackingEvent>>& SceneToEvent();

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void OnSceneLoaded(Halvorin::ScenesManager::Controller* sender);
    void OnSceneHidden(Halvorin::ScenesManager::Controller* sender);
    /// Hooks for a loading screen.
    void OnLoadingShown(const std::string& sceneName);
    void OnLoadingHidden(const std::string& sceneName);

    /// A main screen became current (what OnSceneLoaded does with the sender's name).
    void OnMainSceneLoaded(const std::string& sceneName);

    /// Forgets the instance and the records (between tests).
    static void ResetForTests();

private:
    void SetCurrentScene(const std::string& sceneName);
    static std::shared_ptr<SceneTrackingEvent> RecordFor(const std::string& sceneName);
    std::string PreviousSceneName() const;

    std::shared_ptr<SceneTrackingEvent> _previousSceneTracking;
    std::shared_ptr<SceneTrackingEvent> _currentSceneTracking;
    std::optional<std::string> _pendingSceneName;
};

}  // namespace OrvanGames::Common
