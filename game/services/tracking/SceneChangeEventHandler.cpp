/*
 * Follows which scene is current and closes its tracking record when another scene takes over or
 * the app loses focus. Scene changes arrive from Manager's events and pass through
 * OnMainSceneLoaded to SetCurrentScene. While the loading screen is current, the loaded scene's
 * name is parked instead, and OnLoadingHidden makes it current. Records live in a map shared by
 * name and are reused on later visits.
 */
#include "services/tracking/SceneChangeEventHandler.h"

#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingData.h"

namespace OrvanGames::Common {

using Halvorin::FirebaseManagerNS::FirebaseManager;
using Halvorin::ScenesManager::Controller;
using Halvorin::ScenesManager::Manager;

namespace {
engine::Handle<SceneChangeEventHandler> g_instance;
}

SceneChangeEventHandler* SceneChangeEventHandler::Instance() {
    if (auto* h = g_instance.Get()) return h;
    auto* go = engine::GameObject::Create("SceneChangeEventHandler");
    auto* h = go->AddComponent<SceneChangeEventHandler>();
    g_instance.Reset(h);
    return h;
}

std::map<std::string, std::shared_ptr<SceneTrackingEvent>>& SceneChangeEventHandler::SceneToEvent() {
    static std::map<std::string, std::shared_ptr<SceneTrackingEvent>> records;
    return records;
}

void SceneChangeEventHandler::Awake() {
    // Persistent from creation: a main-screen change before the first Start
    // would otherwise take the handler with the screen it was created on.
    SceneChangeEventHandler* existing = g_instance.Get();
    if (existing && existing != this) return;  // Start destroys the second one
    g_instance.Reset(this);
    engine::DontDestroyOnLoad(&GetGameObject());
}

// The duplicate check comes before subscribing, so a second handler does not count the same scene
// change twice.
void SceneChangeEventHandler::Start() {
    SceneChangeEventHandler* existing = g_instance.Get();
    if (existing && existing != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    Manager::onSceneLoaded.Add(this, [this](Controller* sender) { OnSceneLoaded(sender); });
    Manager::onSceneHidden.Add(this, [this](Controller* sender) { OnSceneHidden(sender); });
    g_instance.Reset(this);
    engine::DontDestroyOnLoad(&GetGameObject());
}

// Creates the record on the first visit. A scene without an end-event name gives null and is not
// remembered, so its name is looked up again next time.
std::shared_ptr<SceneTrackingEvent> SceneChangeEventHandler::RecordFor(const std::string& sceneName) {
    auto& records = SceneToEvent();
    if (auto it = records.find(sceneName); it != records.end()) return it->second;
    auto eventName = TrackingData::GetSceneEndEventName(sceneName);
    if (!eventName || eventName->empty()) return nullptr;
    auto record = std::make_shared<SceneTrackingEvent>(*eventName, sceneName);
    records[sceneName] = record;
    return record;
}

std::string SceneChangeEventHandler::PreviousSceneName() const {
    return _previousSceneTracking ? _previousSceneTracking->SceneData.SceneName : std::string(NULL_SCENE_NAME);
}

// The ending scene is closed before the previous one is replaced, so its event names the scene
// before it. Going A, B, C, the end of B reports A, and only then does B become previous. If B is
// untracked, the previous scene is empty when C starts, and C later reports NULL_SCENE_NAME.
void SceneChangeEventHandler::SetCurrentScene(const std::string& sceneName) {
    if (_currentSceneTracking) {
        _currentSceneTracking->OnEndScene(PreviousSceneName(), true);
        _previousSceneTracking = _currentSceneTracking;
    } else {
        _previousSceneTracking = nullptr;
    }
    _currentSceneTracking = RecordFor(sceneName);
    // The record may be left over from an earlier visit, so its time has to start afresh.
    if (_currentSceneTracking) _currentSceneTracking->TimeData.Restart();
}

void SceneChangeEventHandler::OnSceneLoaded(Controller* sender) {
    if (!sender) return;
    OnMainSceneLoaded(sender->SceneName());
}

void SceneChangeEventHandler::OnMainSceneLoaded(const std::string& sceneName) {
    if (_currentSceneTracking && _currentSceneTracking->SceneData.SceneName == LoadingScreenSceneName) {
        // A further scene loaded before the loading screen hides replaces the parked name, so the
        // last one wins.
        _pendingSceneName = sceneName;
        return;
    }
    SetCurrentScene(sceneName);
}

void SceneChangeEventHandler::OnSceneHidden(Controller*) {}

void SceneChangeEventHandler::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // The record stays current after this, which lets the return of focus resume the same
        // scene.
        if (_currentSceneTracking) _currentSceneTracking->OnEndScene(PreviousSceneName());
        FirebaseManager::LogEvent(TrackingData::Value(TrackingConst::in_background));
    } else if (_currentSceneTracking) {
        _currentSceneTracking->OnResumeScene();
    }
}

void SceneChangeEventHandler::OnLoadingShown(const std::string& sceneName) {
    SetCurrentScene(sceneName);
    auto& records = SceneToEvent();
    if (auto it = records.find(sceneName); it != records.end()) it->second->TimeData.Restart();
}

void SceneChangeEventHandler::OnLoadingHidden(const std::string& sceneName) {
    if (_pendingSceneName) {
        // Copied before the reset, which destroys the stored string.
        std::string pending = *_pendingSceneName;
        _pendingSceneName.reset();
        // Ends the loading screen's record as part of the switch; returning here keeps the code
        // below from ending it a second time.
        SetCurrentScene(pending);
        return;
    }
    auto& records = SceneToEvent();
    auto it = records.find(sceneName);
    if (it == records.end()) return;
    auto& record = *it->second;
    // Read before OnEndScene, so the log line shows the time as it stood when the screen was
    // hidden.
    const std::int64_t ms = record.TimeData.GetTime();
    record.OnEndScene(PreviousSceneName());
    engine::Log::Info("Track " + record.SceneData.SceneTrackingName + " time " + std::to_string(ms) +
                      ", prev: " + PreviousSceneName());
}

void SceneChangeEventHandler::ResetForTests() {
    g_instance.Reset();
    // Clears the map only; a handler still holding a record keeps it alive through its own shared
    // pointer.
    SceneToEvent().clear();
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"SceneChangeEventHandler", &SceneChangeEventHandler::ResetForTests};
}  // namespace

}  // namespace OrvanGames::Common
