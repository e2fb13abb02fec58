#pragma once
// Where a bot's fighter goes in the fight: it ranks the fighters by hit
// points, then closes in on the player to a point inside the player's reach,
// runs away from the player, or roams. It never aims or strikes (the
// fighters attack by themselves); it only moves the bot's marker, and stops
// for good when the bot's own fighter dies. Every action lasts at least one
// physics step, so a bot never re-decides twice in one step.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "stickmen/ai/AbstractAIBehavior.h"

namespace OrvanGames {

class AbstractStickmanLogicController;

class FightPhaseBehavior : public AbstractAIBehavior {
public:
    enum class Action { None, Roam, FightPlayer, RunAwayFromPlayer };

    /// One fighter as the ranking sees it.
    struct Fighter {
        int hp = 0;
        bool isPlayer = false;
        bool isSelf = false;
        float distanceToPlayer = 0;
    };
    /// Indexes of `fighters` sorted stably: fewest hit points first; then the player last
    /// among equals; then nearest the player first.
    static std::vector<std::size_t> Rank(const std::vector<Fighter>& fighters);
    /// Roam when the player is not among `fighters`; run away when there are more than two
    /// and a third fighter ranks first; fight the player otherwise.
    static Action Choose(const std::vector<Fighter>& fighters);

    void EnterBehavior() override;
    void ExitBehavior() override;

    /// Ranks the level's fighters and picks the action against the player.
    Action DecideToFightPlayer();
    Action CurrentAction() const { return _current; }

    void OnDestroy() override;

private:
    engine::Routine Co_Run();
    engine::Routine Co_Roaming();
    engine::Routine Co_FightPlayer();
    engine::Routine Co_RunAwayFromPlayer();
    engine::Routine Start(Action action);
    void Unsubscribe();

    engine::Vec3 WeaponPosition(const AbstractStickmanLogicController* brain) const;
    float Aggressive() const;

    Action _picked = Action::None;
    Action _current = Action::None;
    float _nextThreshold = 0;
    bool _waited = false;
    engine::Event<>* _dieEvent = nullptr;
    engine::Handle<engine::Component> _dieEventOwner;  // the fighter whose death event we listen to
    engine::EventToken _exitToken = 0;
    engine::EventToken _unsubscribeToken = 0;
};

}  // namespace OrvanGames
