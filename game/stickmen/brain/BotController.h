#pragma once
// A bot's brain: it steers whatever it drives (the body, then the fighter)
// along navigation-mesh paths toward its marker, the move target. Its two
// behaviours, on child objects of the brain, choose where the marker goes:
// the collect behaviour in the collect phase, the fight behaviour in the
// fight. Each bot's smartness and aggressiveness are the level's values
// jittered by up to 0.2 and are the thresholds of its decisions. Its name
// tag shows a random bot name from the global tuning.
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace OrvanGames {

class AbstractAIBehavior;
class IBotLevel;

class BotController : public AbstractStickmanLogicController {
public:
    BotController() = default;
    BotController(const BotController& other);

    // Designer-set (the bot-brain template fills them).
    /// The marker the bot walks to; shown only in debug mode.
    engine::Handle<engine::GameObject> _moveTarget;
    engine::Handle<AbstractAIBehavior> _collectPhaseBehavior;
    engine::Handle<AbstractAIBehavior> _fightPhaseBehavior;

    static constexpr int kPathInterval = 20;       // frames between path computations
    static constexpr float kCornerReached = 1.f;   // a corner closer than this is passed
    static constexpr float kCornerOverhead = 0.25f;  // ... and one this near on the ground plane
    static constexpr float kMarkerSnapDistance = 25.f;
    static constexpr float kJitter = 0.2f;
    // A bot pressed against something its path runs through (an egg, a standing stickman)
    // for this long slides sideways round it for a moment.
    static constexpr float kStuckSeconds = 0.4f;
    static constexpr float kSidestepSeconds = 0.6f;

    void SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                       std::shared_ptr<const SO_ColorData> colorData, std::shared_ptr<const SO_ThemeData> themeData,
                       bool isPlayer) override;
    void StartCollect() override;
    void PrepareForFightPhase() override;
    void StartFight() override;

    /// The marker goes to the nearest navigation-mesh point within 25 of `moveTarget`, or to it.
    void SetMoveTarget(const engine::Vec3& moveTarget);
    /// A random walkable point within 10 of the body.
    engine::Vec3 GetRandomPosOnMap() const;
    /// A random walkable point within 10 of `target`.
    engine::Vec3 GetRandomPosAroundTarget(const engine::Vec3& target) const;
    /// The current behaviour exits and `newPhase` enters.
    void EnterNewBehavior(AbstractAIBehavior* newPhase);

    /// `value` + a draw in [-0.2, 0.2], clamped to [0, 1].
    static float Jittered(float value, float draw);

    float Smart() const { return _smart; }
    float Agressive() const { return _aggressive; }
    /// Tests and tools tune a bot directly.
    void SetSmartAndAggressive(float smart, float aggressive) {
        _smart = smart;
        _aggressive = aggressive;
    }
    const IBotLevel& LevelController() const;
    AbstractStickmanLogicController* PlayerBrain() const { return _playerBrain.Get(); }
    AbstractAIBehavior* CurrentBehavior() const { return _currentBehavior.Get(); }
    engine::Vec3 MoveTargetPosition() const;
    const engine::Vec3& MoveDirection() const { return _moveDirection; }
    const engine::nav::NavMeshPath& FollowPath() const { return _followPath; }
    int CurrentCornerIndex() const { return currentCornerIndex; }
    /// Where the bot stands: its body (which rides on the fighter in the fight).
    engine::Vec3 Position() const;

    /// The path from the body to the marker now (the physics step does it every 20th frame).
    void RecomputePath();

    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void SetUpName() override;

private:
    float _smart = 0.5f;
    float _aggressive = 0.5f;
    engine::Vec3 _moveDirection{0.f};
    engine::Handle<AbstractAIBehavior> _currentBehavior;
    engine::nav::NavMeshPath _followPath;
    int currentCornerIndex = 0;
    engine::Handle<AbstractStickmanLogicController> _playerBrain;
    std::uint64_t _lastPathFrame = ~std::uint64_t{0};
    engine::Vec3 _markerFallback{0.f};  // the marker's place when the template has none
    engine::Vec3 _lastPosition{0.f};
    bool _offMesh = false;      // the last path query found no mesh under the bot or its marker
    bool _partialPath = false;  // the last path found ends short of the marker
    float _stuckTime = 0;
    float _sidestepTime = 0;
    float _sidestepSide = 1;

    /// Steering `direction` as the stuck check bends it.
    engine::Vec3 Unstuck(const engine::Vec3& direction);
};

}  // namespace OrvanGames
