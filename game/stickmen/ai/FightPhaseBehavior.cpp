/*
 * Moves a bot about during the fight in one endless coroutine: Co_Run picks an action, awaits it
 * and picks again. The pick is either roaming or the result of DecideToFightPlayer, which lists
 * the fighters and lets Choose, by way of Rank, settle on fighting, fleeing or roaming. Each
 * action that runs to its end sets _nextThreshold from the bot's aggressiveness for the next
 * Think. The death event of the bot's own weapon ends the behaviour, and its listeners are removed
 * on that event, on re-entry and on destruction.
 */
#include "stickmen/ai/FightPhaseBehavior.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/brain/BotController.h"

namespace OrvanGames {

using engine::Vec3;

namespace {

/// The horizontal unit vector from `from` to `to`; zero when they (nearly) meet.
Vec3 FlatDirection(const Vec3& from, const Vec3& to) {
    // Height is dropped before measuring, so a fighter straight above another gives zero instead
    // of a division by zero.
    Vec3 d = to - from;
    d.y = 0;
    const float len = glm::length(d);
    return len < 0.00001f ? Vec3(0.f) : d / len;
}

}  // namespace

// --- ranking ------------------------------------------------------------------------------------

std::vector<std::size_t> FightPhaseBehavior::Rank(const std::vector<Fighter>& fighters) {
    // Sorts indexes and leaves the fighters in place. For the bot with 30 points, the player with
    // 10 and a third with 10, in that order, the result is 2, 1, 0: the two weakest come first,
    // and the player goes behind its equal.
    std::vector<std::size_t> order(fighters.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Fighter& x = fighters[a];
        const Fighter& y = fighters[b];
        if (x.hp != y.hp) return x.hp < y.hp;
        if (x.isPlayer != y.isPlayer) return !x.isPlayer;
        return x.distanceToPlayer < y.distanceToPlayer;
    });
    return order;
}

FightPhaseBehavior::Action FightPhaseBehavior::Choose(const std::vector<Fighter>& fighters) {
    // An empty list also ends here, so order.front() below has an element to read.
    if (std::none_of(fighters.begin(), fighters.end(), [](const Fighter& f) { return f.isPlayer; })) return Action::Roam;
    const std::vector<std::size_t> order = Rank(fighters);
    const Fighter& first = fighters[order.front()];
    // With the bot at 30, the player at 20 and a third fighter at 10, the third ranks first and
    // the bot runs away. If the bot or the player were the weakest, or only those two were left,
    // it would fight.
    if (fighters.size() > 2 && !first.isPlayer && !first.isSelf) return Action::RunAwayFromPlayer;
    return Action::FightPlayer;
}

FightPhaseBehavior::Action FightPhaseBehavior::DecideToFightPlayer() {
    _picked = Action::Roam;
    BotController* bot = Bot();
    if (!bot) return _picked;
    const IBotLevel& level = bot->LevelController();
    std::vector<AbstractStickmanLogicController*> brains = level.GetOtherAvailableStickman(bot);
    // The level leaves the requester out of its list, so the bot adds itself. Being last, it stays
    // behind the others in a full tie.
    brains.push_back(bot);
    AbstractStickmanLogicController* player = bot->PlayerBrain() ? bot->PlayerBrain() : level.GetPlayerBrain();
    const Vec3 playerWeapon = WeaponPosition(player);
    std::vector<Fighter> fighters;
    fighters.reserve(brains.size());
    for (auto* brain : brains) {
        Fighter f;
        // A brain without a weapon counts as 0 points and so ranks among the weakest.
        f.hp = brain->FightWeapon() ? brain->FightWeapon()->HP() : 0;
        // A player who is unknown, or not in the level's list of available stickmen, leaves this
        // false for all the fighters, and Choose answers Roam.
        f.isPlayer = player && brain == player;
        f.isSelf = brain == bot;
        f.distanceToPlayer = glm::distance(WeaponPosition(brain), playerWeapon);
        fighters.push_back(f);
    }
    _picked = Choose(fighters);
    return _picked;
}

// --- entering and leaving ---------------------------------------------------------------------------

void FightPhaseBehavior::EnterBehavior() {
    AbstractAIBehavior::EnterBehavior();
    // Drops the listeners of an earlier entry first, so entering twice does not leave two pairs on
    // the event.
    Unsubscribe();
    BotController* bot = Bot();
    IBrainWeapon* weapon = bot ? bot->FightWeapon() : nullptr;
    if (weapon && weapon->WeaponComponent() && weapon->DieEvent()) {
        _dieEvent = weapon->DieEvent();
        // The event is held as a raw pointer; this handle to its owner tells Unsubscribe whether
        // it may still be touched.
        _dieEventOwner.Reset(weapon->WeaponComponent());
        // The behaviour ends with its fighter, and stops listening to it.
        _exitToken = _dieEvent->Add(this, [this] { ExitBehavior(); });
        _unsubscribeToken = _dieEvent->Add(this, [this] { Unsubscribe(); });
    }
    StartAction(Co_Run());
}

// Leaves the listeners in place; Unsubscribe removes them later.
void FightPhaseBehavior::ExitBehavior() {
    AbstractAIBehavior::ExitBehavior();
    StopAllRoutines();
    _current = Action::None;
}

void FightPhaseBehavior::Unsubscribe() {
    // The event is used only while its owner still exists. The fields are cleared in either case,
    // so a second call does nothing.
    if (_dieEvent && _dieEventOwner) {
        _dieEvent->Remove(_exitToken);
        _dieEvent->Remove(_unsubscribeToken);
    }
    _dieEvent = nullptr;
    _dieEventOwner.Reset(nullptr);
    _exitToken = _unsubscribeToken = 0;
}

void FightPhaseBehavior::OnDestroy() { Unsubscribe(); }

// --- the actions ---------------------------------------------------------------------------------------

float FightPhaseBehavior::Aggressive() const { return Bot() ? Bot()->Agressive() : 0.f; }

// Prefers the weapon's place, then the bot's own Position, then the brain's transform. A null
// brain gives the origin, so callers need not check for one.
Vec3 FightPhaseBehavior::WeaponPosition(const AbstractStickmanLogicController* brain) const {
    if (!brain) return Vec3(0.f);
    if (IBrainWeapon* w = brain->FightWeapon(); w && w->WeaponComponent())
        return w->WeaponComponent()->GetTransform().Position();
    if (auto* bot = dynamic_cast<const BotController*>(brain)) return bot->Position();
    return brain->GetTransform().Position();
}

engine::Routine FightPhaseBehavior::Start(Action action) {
    _current = action;
    switch (action) {
        case Action::Roam: return Co_Roaming();
        case Action::FightPlayer: return Co_FightPlayer();
        case Action::RunAwayFromPlayer: return Co_RunAwayFromPlayer();
        case Action::None: break;
    }
    return {};
}

engine::Routine FightPhaseBehavior::Co_Run() {
    co_await engine::WaitForSeconds(0.5f);
    // With aggressiveness 0.5 the first Think gets 1.0. Fleeing sets the same sum again, while
    // roaming and fighting add 1 and give 1.5.
    _nextThreshold = Aggressive() + 0.5f;
    while (true) {
        _waited = false;
        _picked = Action::None;
        ++_decisions;
        Think(_nextThreshold, [this] { _picked = Action::Roam; }, [this] { DecideToFightPlayer(); });
        {
            engine::Routine action = Start(_picked);
            if (action.Valid()) co_await action;
        }
        // An action that ended at once still takes a physics step, so deciding never spins.
        if (!_waited) co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine FightPhaseBehavior::Co_Roaming() {
    BotController* bot = Bot();
    if (!bot) co_return;
    const Vec3 target = bot->GetRandomPosOnMap();
    bot->SetMoveTarget(target);
    float distance = glm::distance(target, WeaponPosition(bot));
    float budget = RandomRange(2.f, 4.f);
    while (budget > 0 && distance > 6.f && Bot()) {
        budget -= engine::Time::FixedDeltaTime();
        _waited = true;
        co_await engine::WaitForFixedUpdate();
        // The bot may be gone after the wait; WeaponPosition accepts null, and the loop test then
        // ends the run.
        distance = glm::distance(target, WeaponPosition(Bot()));
    }
    _nextThreshold = Aggressive() + 1.f;
}

engine::Routine FightPhaseBehavior::Co_FightPlayer() {
    BotController* bot = Bot();
    if (!bot) co_return;
    // Held by handle because the player may disappear during the waits; each round tests it again.
    engine::Handle<AbstractStickmanLogicController> player(bot->LevelController().GetPlayerBrain());
    float budget = RandomRange(6.f, 9.f);
    while (budget > 0) {
        if (!Bot() || !player) break;
        const Vec3 self = WeaponPosition(Bot());
        const Vec3 target = WeaponPosition(player.Get());
        const Vec3 dir = FlatDirection(self, target);
        // A point on the bot's side of the player, well inside the player's reach.
        const float reach = Bot()->LevelController().GetWeaponRange(*player);
        // With a reach of 2.5 the marker stands 1.5 units from the player. When the two meet, the
        // direction is zero and the marker is on the player.
        Bot()->SetMoveTarget(target - dir * reach * 0.6f);
        if (!Bot()->IsActive()) break;
        _waited = true;
        co_await engine::WaitForSeconds(0.05f);
        budget -= 0.1f;
    }
    // The loop's breaks lead here too, so a fight that ends at once still costs half a second
    // before the next decision.
    _waited = true;
    co_await engine::WaitForSeconds(0.5f);
    _nextThreshold = Aggressive() + 1.f;
}

engine::Routine FightPhaseBehavior::Co_RunAwayFromPlayer() {
    BotController* bot = Bot();
    if (!bot) co_return;
    const IBotLevel& level = bot->LevelController();
    AbstractStickmanLogicController* player = level.GetPlayerBrain();
    const Vec3 self = WeaponPosition(bot);
    const Vec3 playerPos = WeaponPosition(player);
    // Points from the player to the bot, so a point further along it lies behind the bot. With the
    // bot 6 units away and n at 25, the target is 19 units beyond the bot.
    const Vec3 dir = FlatDirection(playerPos, self);
    const int n = engine::Random::Global().RangeInclusive(20, 29);
    Vec3 target = playerPos + dir * static_cast<float>(n);
    // A bot already more than 10 units away gives up the straight escape for a random point on the
    // map.
    if (glm::distance(self, playerPos) > 10.f) target = bot->GetRandomPosOnMap();
    target = level.GetRandomPositionOnMap(target);
    bot->SetMoveTarget(target);
    float scale = 1.f;
    if (IBrainWeapon* w = bot->FightWeapon(); w && w->WeaponComponent())
        scale = w->WeaponComponent()->GetTransform().LocalScale().x;
    float distance = glm::distance(target, self);
    float budget = RandomRange(2.f, 4.f);
    // A bigger fighter stops sooner: at scale 2 it has arrived within 5 units of the target.
    while (budget > 0 && distance > scale + 3.f && Bot()) {
        budget -= engine::Time::FixedDeltaTime();
        _waited = true;
        co_await engine::WaitForFixedUpdate();
        distance = glm::distance(target, WeaponPosition(Bot()));
    }
    _nextThreshold = Aggressive() + 0.5f;
}

}  // namespace OrvanGames
