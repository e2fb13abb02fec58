/*
 * Runs a bot through the collect phase as one endless coroutine: Co_Run asks ThinkFromStart for an
 * action, Start turns it into a coroutine, and the next decision waits until that one has ended.
 * The decision weighs the bricks carried by the bot and the player and the number of free bricks,
 * and leaves its answer in _picked. The actions steer only by setting the bot's move target, then
 * wait until the body is near enough or a time budget runs out. They share _waited, which tells
 * Co_Run whether an action has already let time pass.
 */
#include "stickmen/ai/CollectPhaseBehavior.h"

#include "data/events/MathWrapper.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/body/IStickmanLevel.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/BotController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {

using engine::Vec3;

namespace {

// Gives 0 for a null brain or one without a body, so callers can compare counts without checking
// first.
int BricksOf(const AbstractStickmanLogicController* brain) {
    StickmanController* body = brain ? brain->Character() : nullptr;
    return body ? body->GetNumberOfBrickLeft() : 0;
}

/// The player's brain the bot read at set-up, or the level's when it had none then.
AbstractStickmanLogicController* PlayerOf(const BotController& bot) {
    // Null when neither knows a player; BricksOf then counts 0, so a bot carrying one brick is
    // already ahead.
    return bot.PlayerBrain() ? bot.PlayerBrain() : bot.LevelController().GetPlayerBrain();
}

}  // namespace

void CollectPhaseBehavior::EnterBehavior() {
    AbstractAIBehavior::EnterBehavior();
    StartAction(Co_Run());
}

void CollectPhaseBehavior::ExitBehavior() {
    AbstractAIBehavior::ExitBehavior();
    // Co_Run never returns by itself, so stopping the routines is what ends the loop.
    StopAllRoutines();
    _current = Action::None;
}

// --- the decision tree --------------------------------------------------------------------

CollectPhaseBehavior::Action CollectPhaseBehavior::ThinkFromStart() {
    // Cleared first, so a Think that runs neither callback leaves None; Co_Run then waits a step
    // and decides again.
    _picked = Action::None;
    BotController* bot = Bot();
    if (!bot) return _picked;
    ++_decisions;
    Think(bot->Smart(), [this] { _picked = Action::Roam; }, [this] { DoSpecificAction(); });
    return _picked;
}

// At 3 bricks against 3 the bot goes on collecting; at 4 against 3 it carries its stack home or
// attacks.
void CollectPhaseBehavior::DoSpecificAction() {
    // Only strictly ahead of the player is a bot ahead.
    if (BotBricks() > PlayerBricks()) DoFightAction();
    else DoCollectBrickAction();
}

// Uses the bot unchecked, as does DoCollectBrickAction: both may run only from ThinkFromStart,
// after it has found one.
void CollectPhaseBehavior::DoFightAction() {
    Think(Bot()->Agressive(), [this] { _picked = Action::PutBrickInEgg; }, [this] { _picked = Action::AttackOther; });
}

void CollectPhaseBehavior::DoCollectBrickAction() {
    const BotController* bot = Bot();
    const std::size_t n = bot->LevelController().GetAvailableBrickList(bot).size();
    // Exactly 10 free bricks still takes the lower branch; it needs 11 before the bot runs for
    // one.
    if (n > static_cast<std::size_t>(kManyBricks)) {
        Think(bot->Smart(), [this] { _picked = Action::CollectRandomBrick; },
              [this] { _picked = Action::CollectClosestBrick; });
    } else {
        Think(bot->Smart(), [this] { _picked = Action::Roam; }, [this] { _picked = Action::PutBrickInEgg; });
    }
}

// --- the actions ---------------------------------------------------------------------------

engine::Routine CollectPhaseBehavior::Start(Action action) {
    _current = action;
    switch (action) {
        case Action::Roam: return Co_Roaming();
        case Action::CollectRandomBrick: return Co_CollectBrick(true);
        case Action::CollectClosestBrick: return Co_CollectBrick(false);
        case Action::PutBrickInEgg: return Co_PutBrickInEgg();
        case Action::AttackOther: return Co_AttackOther();
        case Action::None: break;
    }
    // The empty routine for None; Co_Run tests Valid before awaiting it.
    return {};
}

engine::Routine CollectPhaseBehavior::Co_Run() {
    while (true) {
        _waited = false;
        {
            // The inner braces destroy the finished action before the wait below, so its locals
            // are not held over the step.
            engine::Routine action = Start(ThinkFromStart());
            if (action.Valid()) co_await action;
        }
        // An action that ended at once still takes a physics step, so deciding never spins.
        if (!_waited) co_await engine::WaitForFixedUpdate();
    }
}

// Runs until the body is within closedDistance of a fixed target, the time is used up or the body
// is gone, and does not tell the caller which. A closedDistance of 0 or less means 2.5. With a
// timeOut of 3 and a physics step of 0.02 it gives up after about 150 steps.
engine::Routine CollectPhaseBehavior::Co_RunToTarget(Vec3 target, float timeOut, float closedDistance) {
    if (BotController* bot = Bot()) bot->SetMoveTarget(target);
    const float endDistance = closedDistance > 0 ? closedDistance : kDefaultEndDistance;
    float budget = timeOut;
    float distance = glm::distance(BodyPosition(), target);
    while (budget > 0 && distance > endDistance && Bot() && Bot()->Character()) {
        budget -= engine::Time::FixedDeltaTime();
        // Set only where a wait follows: a run that starts within reach leaves it false, and
        // Co_Run adds the step itself.
        _waited = true;
        co_await engine::WaitForFixedUpdate();
        distance = glm::distance(BodyPosition(), target);
    }
}

engine::Routine CollectPhaseBehavior::Co_Roaming() {
    BotController* bot = Bot();
    if (!bot) co_return;
    const Vec3 target = bot->GetRandomPosOnMap();
    bot->SetMoveTarget(target);
    // Coming within 4 units is enough here, against 2.5 for a brick or the egg.
    co_await Co_RunToTarget(target, RandomRange(2.f, 5.f), 4.f);
}

engine::Routine CollectPhaseBehavior::Co_CollectBrick(bool isRandom) {
    BotController* bot = Bot();
    if (!bot) co_return;
    // The positions are a copy taken once. If another stickman takes the brick meanwhile, the bot
    // still runs to the spot until distance or time ends the run.
    const std::vector<Vec3> bricks = bot->LevelController().GetAvailableBrickList(bot);
    // Must come before the random pick, which would otherwise index into an empty list.
    if (bricks.empty()) co_return;
    Vec3 target;
    if (isRandom) target = bricks[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(bricks.size())))];
    else target = MathWrapper::FindClosetPosition(BodyPosition(), bricks);
    co_await Co_RunToTarget(target, RandomRange(4.f, 7.f), kDefaultEndDistance);
}

engine::Routine CollectPhaseBehavior::Co_PutBrickInEgg() {
    BotController* bot = Bot();
    IBrainEgg* egg = bot ? bot->Container() : nullptr;
    if (!egg || !egg->EggComponent()) co_return;
    const Vec3 eggPos = egg->EggComponent()->GetTransform().Position();
    const Vec3 toEgg = eggPos - BodyPosition();
    // One unit past the egg's centre, so the bot walks into the egg's trigger rather than up to it.
    const float len = glm::length(toEgg);
    // From (0,0,0) to an egg at (6,0,8) the length is 10, so the point is (6.6,0,8.8). A bot
    // standing on the centre has no direction, and the test avoids dividing by zero.
    const Vec3 past = eggPos + (len > 0.00001f ? toEgg / len : Vec3(0.f));
    const Vec3 target = IStickmanLevel::Current().GetClosetNavMeshPos(past);
    co_await Co_RunToTarget(target, RandomRange(4.f, 7.f), kDefaultEndDistance);
    // The stack feeds the egg by itself while in its trigger.
    const double until = engine::Time::GameTime() + 2.0;
    // Waits at most 2 seconds of game time and leaves as soon as the stack is empty. The wait also
    // follows a run that timed out short of the egg.
    while (BotBricks() > 0 && engine::Time::GameTime() < until) {
        _waited = true;
        co_await engine::NextFrame();
    }
}

engine::Routine CollectPhaseBehavior::Co_AttackOther() {
    BotController* bot = Bot();
    if (!bot) co_return;
    const IBotLevel& level = bot->LevelController();
    const std::vector<AbstractStickmanLogicController*> others = level.GetOtherAvailableStickman(bot);
    // Leaves before the player is looked at, so a big stack draws the bot only while some other
    // stickman is available.
    if (others.empty()) co_return;
    AbstractStickmanLogicController* pick =
        others[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(others.size())))];
    // A player with a big stack is worth the chase, available or not.
    if (AbstractStickmanLogicController* player = PlayerOf(*bot); player && BricksOf(player) > kPlayerBricksToHunt)
        pick = player;
    // The target can disappear during the waits below, so it is held by handle and tested again on
    // each round.
    engine::Handle<AbstractStickmanLogicController> target(pick);
    auto targetPos = [&target]() -> Vec3 {
        StickmanController* body = target ? target->Character() : nullptr;
        return body ? body->GetTransform().Position() : Vec3(0.f);
    };
    if (!target || !target->Character()) co_return;
    bot->SetMoveTarget(targetPos());
    float distance = glm::distance(BodyPosition(), targetPos());
    float budget = RandomRange(3.f, 6.f);
    while (budget > 0 && distance > 2.f) {
        if (!target || !target->Character() || !Bot()) break;
        Bot()->SetMoveTarget(targetPos());
        // Matches the 0.1 second wait, so a budget of 3 to 6 gives about 30 to 60 rounds, each
        // aiming at the target's new position.
        budget -= 0.1f;
        distance = glm::distance(BodyPosition(), targetPos());
        _waited = true;
        co_await engine::WaitForSeconds(0.1f);
    }
}

// --- reading the bodies ---------------------------------------------------------------------

Vec3 CollectPhaseBehavior::BodyPosition() const {
    BotController* bot = Bot();
    return bot ? bot->Position() : GetTransform().Position();
}

int CollectPhaseBehavior::BotBricks() const { return BricksOf(Bot()); }

int CollectPhaseBehavior::PlayerBricks() const {
    BotController* bot = Bot();
    return bot ? BricksOf(PlayerOf(*bot)) : 0;
}

}  // namespace OrvanGames
