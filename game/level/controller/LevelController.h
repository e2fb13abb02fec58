#pragma once
// The root component of a level: it builds the navigation mesh, hands out the
// arena positions, paints the stages in the theme of the level number, spawns
// every contestant's brain (each spawns its body and egg), and runs the
// count-down, the collect timer and the crown. It decides the end of the
// level from the fighters' deaths, and answers the queries of the bots,
// bodies, eggs and the tutorial. The designer values come from the level
// template (LevelDesign) on the same object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_GunData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/assets/SO_ThemeData.h"
#include "data/assets/SO_ThemeMapData.h"
#include "data/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshSurface.h"
#include "level/controller/LevelStates.h"
#include "objects/bricks/BrickHolder.h"
#include "objects/container/IFightLevel.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/body/IStickmanLevel.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace OrvanGames {

class LevelController : public engine::Component, public IStickmanLevel, public IFightLevel, public IBotLevel {
public:
    struct LevelData {
        std::shared_ptr<const SO_ThemeData> _themeData;
        std::shared_ptr<const SO_ThemeMapData> _mapData;
        float _botSmart = 0.5f;
        float _botAggressive = 0.5f;
    };
    struct StickmanData {
        std::shared_ptr<const SO_StickmanData> _stickmanData;
        std::shared_ptr<const SO_ColorData> _stickmanColor;
        engine::Handle<engine::GameObject> _stickmanPos;
    };
    /// How the level ended, as far as this controller decided it.
    enum class Outcome { None, Win, Lose };

    LevelData _levelData;
    float _prepareTime = 3.f;
    float _collectTime = 0.f;
    std::vector<std::shared_ptr<const SO_GunData>> _targetPlayerGuns;
    std::function<void(int)> OnCollectedTimeValueChanged;
    std::function<void(int)> OnPrepareTimeValuedChanged;
    StickmanData _playerData;
    std::vector<StickmanData> _enemyList;
    std::string _playerBrain = "Prefabs/Brains/PlayerBrain";
    std::string _botBrain = "Prefabs/Brains/BotBrain";
    engine::Handle<engine::GameObject> _fightPositions;
    engine::Handle<AbstractLevelState> _prepareState, _collectState, _fightState;
    engine::Handle<engine::nav::NavMeshSurface> _navmeshSurface;
    int timeCounter = 0;

    /// The longest a fight may run (game time) before it is decided by hit points.
    float _maxFightSeconds = 120.f;

    // --- called by the gameplay screen ------------------------------------
    void SetupLevel();
    void StartLevel();
    void DEBUG_SetTargetPlayerGun(std::shared_ptr<const SO_GunData> gun);

    // --- queries -------------------------------------------------------------
    std::shared_ptr<const SO_GunData> TargetPlayerGun() const override;
    std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const override;
    /// The level has its result: the fighters hold their fire.
    bool IsGameEnded() const override { return _outcome != Outcome::None; }
    const std::shared_ptr<const SO_ThemeData>& LevelThemeData() const { return _levelData._themeData; }
    float CollectTime() const { return _collectTime; }
    std::string GetLevelBrickPrefab() const override;
    /// A random arena position not handed out yet; the origin once they are all gone.
    engine::Vec3 GetRandomFightPos();
    std::vector<engine::Vec3> GetAvailableBrickList(const AbstractStickmanLogicController* requestingStickman) const override;
    /// (-101, -101, -101) when no brick is ready.
    engine::Vec3 GetRandomBrickPosition(const AbstractStickmanLogicController* requestingStickman) const;
    engine::Vec3 GetRandomPositionOnMap(const engine::Vec3& startPos) const override;
    engine::Vec3 GetClosetNavMeshPos(const engine::Vec3& position) const override;
    std::vector<AbstractStickmanLogicController*> GetOtherAvailableStickman(
        const AbstractStickmanLogicController* requestingBrain) const override;
    AbstractStickmanLogicController* GetPlayerBrain() const override { return _playerBrainController.Get(); }
    float BotSmart() const override { return _levelData._botSmart; }
    float BotAggressive() const override { return _levelData._botAggressive; }
    float GetWeaponRange(const AbstractStickmanLogicController& brain) const override;
    std::vector<AbstractStickmanLogicController*> GetAllStickmanBrainsInLevel() const;
    const LevelData& GetLevelData() const { return _levelData; }
    std::vector<BrickHolder*> GetBrickHolderList() const;
    engine::Vec3 GetPlayerPostition() const;

    AbstractLevelState* CurrentState() const { return _currentState.Get(); }
    int NumberOfEnemiesLeft() const { return _numberOfEnemiesLeft; }
    const std::vector<engine::Vec3>& FightPosList() const { return _fightPosList; }
    Outcome LevelOutcome() const { return _outcome; }

    // --- phases and the end of the level -----------------------------------
    void EnterNewState(AbstractLevelState* newState);
    void SetUpMapMaterials();
    void UpdateKingMan();
    void CheckLoseGameCondition(AbstractStickmanLogicController* brain);
    /// The combat has begun: from now on a fight no one can win is decided by hit points.
    void OnFightCombatStarted();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The saved level number (at least 1) and attempt number (at least 1).
    static int SavedLevelIndex();
    static int SavedPlayCount();

private:
    void LoadDesign();
    void SetupPlayerAndAI();
    void SetupStickmanAndContainer(StickmanData& stickmanData, const std::string& brainTemplate, bool isPlayer,
                                   int slot);
    std::string UniqueBrainName(const std::string& name, int slot) const;
    void OnMMEvent(const GameEvents& e);
    void ZoomInLastDieStickman(AbstractStickmanLogicController* brain);
    void CallWin();
    void CallLose();
    /// Ends a fight that cannot end by itself: the player wins with at least every rival's hit points.
    void DecideFightByHitPoints(const std::string& reason);
    bool FightCannotEnd() const;
    engine::Routine Co_StartGameLoop();
    engine::Routine Co_UpdateKingMan();
    engine::Routine Co_WatchFight();

    std::vector<engine::Handle<AbstractStickmanLogicController>> _stickmansInLevel;
    engine::Handle<AbstractStickmanLogicController> _playerBrainController;
    int _numberOfEnemiesLeft = 0;
    std::vector<engine::Vec3> _fightPosList;
    std::vector<engine::Handle<BrickHolder>> _brickHolders;
    engine::Handle<AbstractLevelState> _currentState;
    Outcome _outcome = Outcome::None;
    bool _fightWatched = false;
    engine::EventToken _busToken = 0;
};

}  // namespace OrvanGames
