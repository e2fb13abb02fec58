#pragma once
// The screen every level is played on ("Gameplay"). Activation builds the
// level for the saved level number (or a debug payload's), starts this
// attempt's session record, shows the bottom banner and reports the screen set
// up. It starts the level once, ends it once (the first of Win and Lose
// decides), sends the stage analytics and opens "Win" or "Lose" on top. A
// restart or the next level loads "Gameplay" again: a fresh controller and a
// fresh session.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screenstack/Controller.h"
#include "data/events/GameEvents.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Analytics.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelSession.h"

namespace engine::ui {
class Dropdown;
}

namespace OrvanGames {

class SO_GunData;

class GameplayController : public Halvorin::ScenesManager::Controller, public ILevelSession {
public:
    /// The record of one attempt (one activation of the screen).
    struct SessionData {
        int LevelIndex = 0;
        float PlayTime = 0.f;
        float PlayTimeFightMap = 0.f;
        bool IsWin = false;
        std::string SkinUsedID;
        std::string ColorUsedID;
        int GunLevel = 0;
        int BulletsPicked = 0;
        int MagnetUsed = 0;
        int SpeedUsed = 0;
        int GateUpUsed = 0;
        int GateDownUsed = 0;
        float FirstWinRate = 0.f;
    };

    static constexpr const char* GAMEPLAY_SCENE_NAME = "Gameplay";
    /// Game time from the end of a won or lost level to its end screen.
    static constexpr float kWinDelaySeconds = 1.f;
    static constexpr float kLoseDelaySeconds = 2.f;

    /// The live gameplay screen; nullptr when none is running (cleared when it goes away).
    static GameplayController* Instance();
    /// Raised at the end of every activation (the scene-change wrapper waits for it).
    static engine::Event<>& OnSceneSetuped();

    // Designer references.
    engine::Handle<engine::GameObject> _buildingImage;
    /// The level in play: placed in the scene by the designer, or built from the saved level's template.
    engine::Handle<LevelController> _currentLevelController;
    std::vector<std::shared_ptr<const SO_GunData>> heroDatas;
    engine::Handle<engine::ui::Dropdown> heroDropdown_DEBUG;

    int LevelIndex() const { return _levelIndex; }
    SessionData& DataSession() { return _sessionData; }
    const SessionData& DataSession() const { return _sessionData; }
    void SetDataSession(const SessionData& data) { _sessionData = data; }
    bool IsGameStarted() const { return _isGameStarted; }
    bool IsGameEnded() const { return _isGameEnded; }
    bool IsFightMapStarted() const { return _isFightMapStarted; }

    std::string SceneName() const override { return GAMEPLAY_SCENE_NAME; }
    void OnActive(const std::any& data) override;

    void StartGame();
    void Win() override;
    void Lose() override;
    /// Plays the same saved level again (progress untouched).
    void ResetScene();
    /// The level in play, or nullptr.
    LevelController* GetLevelController() const { return _currentLevelController.Get(); }
    /// The saved level number at activation.
    int GetLevelIndex() const { return _sessionData.LevelIndex; }

    void AddMagnetUsed() { ++_sessionData.MagnetUsed; }
    void AddSpeedUsed() { ++_sessionData.SpeedUsed; }
    void AddGateUpUsed() { ++_sessionData.GateUpUsed; }
    void AddGateDownUsed() { ++_sessionData.GateDownUsed; }
    void SetSessionDinoHP(int HP) override { _sessionData.GunLevel = HP; }

    /// The six end-of-level parameters, in their order.
    std::vector<engine::platform::AnalyticsParameter> CreateTracking() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Registers the "Gameplay" screen.
    static void Register();

protected:
    void OnDestroy() override;

private:
    void GenerateAndSetUpLevel(const std::any& data);
    void LoadLevel(int indexLevel);
    void OnMMEvent(const GameEvents& e);
    void SendWinEvent();
    void SendLoseEvent();
    engine::Routine Co_End(bool isWin);
    /// The payload's level number: none for an empty payload or one of another type (logged).
    static std::optional<int> PayloadLevel(const std::any& data);

    int _levelIndex = 0;
    SessionData _sessionData;
    bool _isGameStarted = false;
    bool _isFightMapStarted = false;
    bool _isGameEnded = false;
    engine::EventToken _busToken = 0;

    static inline engine::Handle<GameplayController> Instance_;
};

}  // namespace OrvanGames
