/*
 * Runs one play of the gameplay screen: it finds or builds the level, starts it, times it and
 * turns its result into an analytics event and an end screen. OnActive obtains the level that
 * Start then sets up, and StartGame sets it going. The level reports back through Win or Lose, of
 * which only the first call counts. After a delay the result goes out as a game event, which this
 * class also receives and answers with the analytics. Two flags, started and ended, bound the play
 * time and block repeated calls.
 */
#include "level/gameplay/GameplayController.h"

#include <cstdint>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "app/screens/SceneManagerWrapper.h"
#include "app/screenstack/Manager.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_GunData.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "level/LevelBuilder.h"
#include "level/LevelWrapper.h"
#include "level/LevelTemplate.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/AppSession.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using Halvorin::FirebaseManagerNS::FirebaseManager;
using Halvorin::ScenesManager::Manager;
using Halvorin::ScenesManager::SceneManagerWrapper;
using Common::TrackingName;
using Common::TrackingParameter;
using UserSaveData::UserProgressManager;

namespace {
int SavedLevel() { return UserProgressManager::Instance().GetCurrentLevelIndex(); }
}  // namespace

GameplayController* GameplayController::Instance() {
    GameplayController* c = Instance_.Get();
    // A controller about to be destroyed counts as absent, so callers do not hold on to one that
    // is on its way out.
    return c && !c->IsDestroyPending() ? c : nullptr;
}

engine::Event<>& GameplayController::OnSceneSetuped() { return SceneManagerWrapper::GameplaySceneSetuped(); }

std::optional<int> GameplayController::PayloadLevel(const std::any& data) {
    if (!data.has_value()) return std::nullopt;
    // any_cast matches the exact type only, so each accepted integer type needs its own test. An
    // unsigned 5 matches none of them and ends in the warning, while an empty payload returns
    // earlier without one.
    if (const int* n = std::any_cast<int>(&data)) return *n;
    if (const long* n = std::any_cast<long>(&data)) return static_cast<int>(*n);
    if (const long long* n = std::any_cast<long long>(&data)) return static_cast<int>(*n);
    engine::Log::Warning(std::string("Gameplay: the payload is not a level number (") + data.type().name() +
                         "); playing the saved level");
    return std::nullopt;
}

void GameplayController::OnActive(const std::any& data) {
    engine::Resources::ClearCache();
    engine::Application::SetTargetFrameRate(60);
    // The instance and the session are installed before the level is built, so code that runs
    // during the build can already find them.
    Instance_ = this;
    ILevelSession::SetCurrent(this);
    Controller::OnActive(data);
    GenerateAndSetUpLevel(data);
    _sessionData = SessionData{};
    // Read after the level is built, because LoadLevel may have put the saved level back to 1.
    _sessionData.LevelIndex = SavedLevel();
    OrvanAdsManager::AdsUlti::ShowBanner(OrvanAdsManager::API::PlacementIDs::Banner_Common);
    // Raised once the level search and the session record are done, so listeners do not see the
    // previous session's numbers.
    OnSceneSetuped().Raise();
    if (auto* dd = heroDropdown_DEBUG.Get()) {
        std::vector<std::string> labels;
        for (const auto& gun : heroDatas) labels.push_back(gun ? gun->Name() : std::string("-"));
        dd->SetOptions(std::move(labels));
    }
}

void GameplayController::GenerateAndSetUpLevel(const std::any& data) {
    // A level already held is kept, so a second activation does not build another one over it.
    if (_currentLevelController) return;
    // A level already placed in the scene goes before both the payload and the saved number.
    if (engine::GameObject* placed = engine::GameObject::FindWithTag(LevelBuilder::LEVEL_TAG)) {
        if (auto* level = placed->GetComponent<LevelController>()) {
            _currentLevelController = level;
            return;
        }
        engine::Log::Warning("Gameplay: the object tagged Level has no level controller; building the saved level");
    }
    _levelIndex = SavedLevel();
    // The payload overrides the saved level: with 4 saved and a payload of 7, level 7 is built.
    if (std::optional<int> n = PayloadLevel(data)) _levelIndex = *n;
    LoadLevel(_levelIndex);
}

void GameplayController::LoadLevel(int indexLevel) {
    std::shared_ptr<const LevelTemplate> level = LevelWrapper::GetLevelPrefabFromIndex(indexLevel);
    if (!level) {
        engine::Log::Warning("Gameplay: no level template for level " + std::to_string(indexLevel) +
                             "; the saved level goes back to 1");
        auto& progress = UserProgressManager::Instance();
        // The fallback changes the player's stored progress, not just this play, and saves it
        // before level 1 is tried.
        progress.Data().LevelIndex = 1;
        progress.Save();
        level = LevelWrapper::GetLevelPrefabFromIndex(1);
    }
    if (!level) {
        engine::Log::Error("Gameplay: not even level 1 has a template; nothing to play");
        return;
    }
    engine::GameObject* root = engine::Resources::Instantiate(level->ResourcePath());
    // A failed instantiation leaves the handle empty. This is only logged, so later users of the
    // level have to test for null, as Start and StartGame do.
    _currentLevelController = root ? root->GetComponent<LevelController>() : nullptr;
    if (!_currentLevelController)
        engine::Log::Error("Gameplay: level template '" + level->ResourcePath() + "' built no level controller");
}

void GameplayController::Start() {
    if (LevelController* level = GetLevelController()) level->SetupLevel();
    else engine::Log::Warning("Gameplay: the level has no level controller");
    if (auto* dd = heroDropdown_DEBUG.Get()) {
        dd->onValueChanged.Add(this, [this](int x) {
            // The index fits heroDatas because OnActive adds one label per entry in the same
            // order, with "-" for a null gun. Leaving null entries out there would shift every
            // later choice.
            if (x < 0 || x >= static_cast<int>(heroDatas.size())) return;
            if (LevelController* level = GetLevelController()) level->DEBUG_SetTargetPlayerGun(heroDatas[x]);
        });
    }
    if (_buildingImage) {
        auto params = SO_GameGlobalParameters::Instance();
        const GameThemeData* theme = params ? params->GetCurrentTheme(SavedLevel()) : nullptr;
        // The image is hidden only when a theme was found and has its decoration off; without
        // parameters or a theme it stays as it is.
        if (theme && !theme->_isDecoOn) _buildingImage->SetActive(false);
    }
}

void GameplayController::OnEnable() {
    _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
}

void GameplayController::OnDisable() {
    // A token of 0 means not registered. That makes a second call harmless, which matters because
    // OnDestroy calls OnDisable again.
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    _busToken = 0;
}

void GameplayController::OnDestroy() {
    OnDisable();
    // Both globals are cleared only while they still point here. A newer controller may have
    // installed itself before this one is destroyed, and must not be removed with it.
    if (Instance_.Get() == this) Instance_.Reset();
    if (ILevelSession::Current() == this) ILevelSession::SetCurrent(nullptr);
    Controller::OnDestroy();
}

void GameplayController::Update() {
    using engine::input::Input;
    using engine::input::Key;
    // Development shortcuts.
    if (Input::KeyDown(Key::R)) SceneManagerWrapper::LoadSceneWithLoadingUI(GAMEPLAY_SCENE_NAME);
    if (Input::KeyDown(Key::G)) Manager::Add("Gift");
    if (Input::KeyDown(Key::Q)) StartGame();

    const float dt = engine::Time::DeltaTime();
    // Both clocks stop when the result is known, not when the end screen opens. If the fight
    // starts at 40 seconds and the level ends at 65, the play time is about 65 and the fight time
    // about 25.
    if (_isGameStarted && !_isGameEnded) _sessionData.PlayTime += dt;
    if (_isFightMapStarted && !_isGameEnded) _sessionData.PlayTimeFightMap += dt;
}

void GameplayController::StartGame() {
    // The start can be asked for more than once, for example by the Q key, but the level, the
    // event and the analytics start once.
    if (_isGameStarted) return;
    _isGameStarted = true;
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelStarted);
    if (LevelController* level = GetLevelController()) level->StartLevel();

    auto& skins = UserSaveData::UserSkinSaveManager::Instance();
    auto character = skins.GetEquipedCharacter();
    auto color = skins.GetEquipedColor();
    std::vector<engine::platform::AnalyticsParameter> parameters{
        {TrackingParameter::session_number, Common::AppSession::GetSessionNumber()},
        {TrackingParameter::skin_id, character ? character->Name() : std::string()},
        {TrackingParameter::color_id, color ? color->Name() : std::string()},
    };
    const std::string name = TrackingName::Format(TrackingName::Gameplay_start_stage_, _sessionData.LevelIndex);
    engine::Log::Info(name);
    FirebaseManager::LogEvent(name, parameters);
}

void GameplayController::Win() {
    if (_isGameEnded) return;
    // Set before the delay rather than after it, so a Lose that arrives while the win is waiting
    // is dropped and no second end screen opens.
    _isGameEnded = true;
    StartCoroutine(Co_End(true));
}

void GameplayController::Lose() {
    if (_isGameEnded) return;
    _isGameEnded = true;
    StartCoroutine(Co_End(false));
}

engine::Routine GameplayController::Co_End(bool isWin) {
    co_await engine::WaitForSeconds(isWin ? kWinDelaySeconds : kLoseDelaySeconds);
    engine::Log::Info(isWin ? "Game Win" : "Game Lose");
    // OnMMEvent answers this event with the win or lose analytics, so the component must still be
    // registered on the bus when the delay is over.
    GameEvents::TriggerGameEvent(isWin ? GameEvents::EventType::OnLevelWin : GameEvents::EventType::OnLevelLose);
    Manager::Add(isWin ? "Win" : "Lose");
}

void GameplayController::ResetScene() { SceneManagerWrapper::LoadSceneWithLoadingUI(GAMEPLAY_SCENE_NAME); }

void GameplayController::OnMMEvent(const GameEvents& e) {
    switch (e.eventType) {
        // Sent by the last step of the fight phase; from here on Update also counts the fight
        // time.
        case GameEvents::EventType::OnFightCombatStarted: _isFightMapStarted = true; break;
        case GameEvents::EventType::OnLevelWin: SendWinEvent(); break;
        case GameEvents::EventType::OnLevelLose: SendLoseEvent(); break;
        default: break;
    }
}

std::vector<engine::platform::AnalyticsParameter> GameplayController::CreateTracking() const {
    // Win and lose events share these parameters, so a new entry here reaches both.
    return {
        {TrackingParameter::play_time_fight_sec, static_cast<double>(_sessionData.PlayTimeFightMap)},
        {TrackingParameter::gun_level, _sessionData.GunLevel},
        {TrackingParameter::magnet_up_used, _sessionData.MagnetUsed},
        {TrackingParameter::speed_up_used, _sessionData.SpeedUsed},
        {TrackingParameter::gate_up_used, _sessionData.GateUpUsed},
        {TrackingParameter::gate_reduce_used, _sessionData.GateDownUsed},
    };
}

void GameplayController::SendWinEvent() {
    auto parameters = CreateTracking();
    int playCount = UserProgressManager::Instance().Data().PlayCount;
    if (playCount < 1) {
        // The record reads numbers below 1 as 1; a caller that set one directly must not send infinity.
        engine::Log::Warning("Gameplay: attempt count " + std::to_string(playCount) + " read as 1");
        playCount = 1;
    }
    // The share of this win among the attempts: 1 on the first attempt, 0.25 on the fourth. The
    // division needs the lower bound of 1 set above.
    const float rate = 1.f / static_cast<float>(playCount);
    parameters.emplace_back(TrackingParameter::first_win_rate, static_cast<double>(rate));
    FirebaseManager::LogEvent(TrackingName::Format(TrackingName::Gameplay_win_stage_, _levelIndex), parameters);
}

void GameplayController::SendLoseEvent() {
    // A loss carries the shared parameters only, without the win rate.
    FirebaseManager::LogEvent(TrackingName::Format(TrackingName::Gameplay_lose_stage_, _levelIndex), CreateTracking());
}

}  // namespace OrvanGames
