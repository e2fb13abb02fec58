#include "stickmen/brain/BotController.h"

#include <algorithm>

#include "data/assets/SO_GameGlobalParameters.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "stickmen/ai/AbstractAIBehavior.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {

using engine::Vec3;

BotController::BotController(const BotController& other)
    : AbstractStickmanLogicController(other),
      _moveTarget(other._moveTarget),
      _collectPhaseBehavior(other._collectPhaseBehavior),
      _fightPhaseBehavior(other._fightPhaseBehavior) {}

void BotController::OnCloned(const engine::CloneMap& map) {
    map.Remap(_moveTarget);
    map.Remap(_collectPhaseBehavior);
    map.Remap(_fightPhaseBehavior);
}

float BotController::Jittered(float value, float draw) { return std::clamp(value + draw, 0.f, 1.f); }

const IBotLevel& BotController::LevelController() const { return IBotLevel::Current(); }

void BotController::SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                                  std::shared_ptr<const SO_ColorData> colorData,
                                  std::shared_ptr<const SO_ThemeData> themeData, bool isPlayer) {
    AbstractStickmanLogicController::SetUpStickman(std::move(stickmanData), std::move(colorData),
                                                   std::move(themeData), isPlayer);
    const IBotLevel& level = LevelController();
    engine::Random& rng = engine::Random::Global();
    _smart = Jittered(level.BotSmart(), rng.Range(-kJitter, kJitter));
    _aggressive = Jittered(level.BotAggressive(), rng.Range(-kJitter, kJitter));
    _followPath.Clear();
    currentCornerIndex = 0;
    _moveDirection = Vec3(0.f);
    for (AbstractAIBehavior* b : {_collectPhaseBehavior.Get(), _fightPhaseBehavior.Get()}) {
        if (!b) continue;
        b->SetUpBehavior(this);
        b->ExitBehavior();
    }
    _playerBrain.Reset(level.GetPlayerBrain());
    auto global = SO_GameGlobalParameters::Instance();
    if (_moveTarget) _moveTarget->SetActive(global && global->GetIsDebuggerOn());
    // Until a behaviour moves it, the marker stands where the bot does.
    SetMoveTarget(Position());
}

void BotController::SetUpName() {
    AbstractStickmanLogicController::SetUpName();
    auto global = SO_GameGlobalParameters::Instance();
    SetNameText(global ? global->GetRandomBotName() : std::string("Bot"));
}

// --- behaviours -----------------------------------------------------------------------

void BotController::EnterNewBehavior(AbstractAIBehavior* newPhase) {
    if (AbstractAIBehavior* current = _currentBehavior.Get()) current->ExitBehavior();
    _currentBehavior.Reset(newPhase);
    if (newPhase) newPhase->EnterBehavior();
}

void BotController::StartCollect() {
    AbstractStickmanLogicController::StartCollect();
    EnterNewBehavior(_collectPhaseBehavior.Get());
}

void BotController::PrepareForFightPhase() {
    AbstractStickmanLogicController::PrepareForFightPhase();
    if (AbstractAIBehavior* current = _currentBehavior.Get()) current->ExitBehavior();
}

void BotController::StartFight() {
    AbstractStickmanLogicController::StartFight();
    EnterNewBehavior(_fightPhaseBehavior.Get());
}

// --- the marker -------------------------------------------------------------------------

Vec3 BotController::Position() const {
    if (StickmanController* body = Character()) return body->GetTransform().Position();
    return GetTransform().Position();
}

Vec3 BotController::MoveTargetPosition() const {
    return _moveTarget ? _moveTarget->GetTransform().Position() : _markerFallback;
}

void BotController::SetMoveTarget(const Vec3& moveTarget) {
    Vec3 p = moveTarget;
    engine::nav::NavMeshHit hit;
    if (engine::nav::NavMesh::SamplePosition(moveTarget, hit, kMarkerSnapDistance, engine::nav::kNavAllAreas)) p = hit.position;
    _markerFallback = p;
    if (_moveTarget) _moveTarget->GetTransform().SetPosition(p);
}

Vec3 BotController::GetRandomPosOnMap() const { return LevelController().GetRandomPositionOnMap(Position()); }

Vec3 BotController::GetRandomPosAroundTarget(const Vec3& target) const {
    return LevelController().GetRandomPositionOnMap(target);
}

// --- steering ---------------------------------------------------------------------------

void BotController::FixedUpdate() {
    StickmanController* body = Character();
    const std::uint64_t frame = engine::Time::FrameCount();
    // Once per frame even when a frame runs several physics steps.
    if (body && frame % kPathInterval == 0 && frame != _lastPathFrame) {
        _lastPathFrame = frame;
        RecomputePath();
    }
    if (!_isActive) return;
    IControllable* item = ControllingItem();
    if (!item) return;
    const auto& corners = _followPath.Corners();
    if (body && currentCornerIndex < static_cast<int>(corners.size())) {
        const Vec3 from = Position();
        const Vec3 corner = corners[static_cast<std::size_t>(currentCornerIndex)];
        Vec3 d = corner - from;
        d.y = 0;
        const float len = glm::length(d);
        _moveDirection = len < 0.00001f ? Vec3(0.f) : d / len;
        if (len >= 0.00001f) item->Move(Unstuck(_moveDirection));
        // Right over or under a corner (standing on an obstacle's top) counts as there too;
        // the distance alone would keep such a bot turning on the spot.
        if (glm::distance(from, corner) < kCornerReached || len < kCornerOverhead) ++currentCornerIndex;
    } else if ((_offMesh || _partialPath) && body && glm::distance(Position(), MoveTargetPosition()) >= kCornerReached) {
        // Knocked off the mesh, or onto an island of it (the top of an obstacle): straight on
        // for the marker, over the edge, rather than standing at the path's end for good.
        Vec3 d = MoveTargetPosition() - Position();
        d.y = 0;
        const float len = glm::length(d);
        _moveDirection = len < 0.00001f ? Vec3(0.f) : d / len;
        item->Move(len < 0.00001f ? Vec3(0.f) : Unstuck(_moveDirection));
    } else {
        _stuckTime = 0;
        item->Move(Vec3(0.f));
    }
}

void BotController::RecomputePath() {
    engine::nav::NavMeshPath path;
    _offMesh = !engine::nav::NavMesh::CalculatePath(Position(), MoveTargetPosition(), engine::nav::kNavAllAreas, path);
    if (_offMesh) return;  // the old path stays
    _partialPath = path.Status() == engine::nav::NavMeshPathStatus::PathPartial;
    _followPath = std::move(path);
    currentCornerIndex = 0;
}

Vec3 BotController::Unstuck(const Vec3& direction) {
    // The navigation mesh is built from the ground before the eggs and stickmen stand on
    // it, so a path may run straight through one; without this a bot would press against
    // it until its action runs out.
    const Vec3 at = Position();
    const float dt = engine::Time::FixedDeltaTime();
    Vec3 step = at - _lastPosition;
    step.y = 0;
    _lastPosition = at;
    StickmanController* body = Character();
    // Only the body on its own feet: a fighter has its own weight and pace.
    const bool canWalk = body && !body->IsAttacked() && ControllingItem() == static_cast<IControllable*>(body);
    if (_sidestepTime > 0) {
        _sidestepTime -= dt;
        const Vec3 side(-direction.z * _sidestepSide, 0, direction.x * _sidestepSide);
        return glm::normalize(direction * 0.35f + side);
    }
    if (canWalk && glm::length(step) < 0.15f * body->MaxMoveSpeed() * dt) _stuckTime += dt;
    else _stuckTime = 0;
    if (_stuckTime >= kStuckSeconds) {
        _stuckTime = 0;
        _sidestepTime = kSidestepSeconds;
        _sidestepSide = -_sidestepSide;
        _lastPathFrame = ~std::uint64_t{0};
    }
    return direction;
}

}  // namespace OrvanGames
