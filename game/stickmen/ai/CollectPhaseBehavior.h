#pragma once
// What a bot does in the collect phase: roam, run to a brick, carry its stack
// home to its egg, or chase another stickman to knock it down. One action
// runs at a time, each moving the bot's marker and ending in a new decision
// from the top; pick-ups, feeding and knock-downs happen by contact. Every
// action lasts at least one physics step, so a bot never re-decides twice
// in one step (an attack with nobody to attack, a bot already at its egg).
#include "engine/core/Math.h"
#include "stickmen/ai/AbstractAIBehavior.h"

namespace OrvanGames {

class CollectPhaseBehavior : public AbstractAIBehavior {
public:
    enum class Action { None, Roam, CollectRandomBrick, CollectClosestBrick, PutBrickInEgg, AttackOther };

    static constexpr int kManyBricks = 10;          // more free bricks than this: go for one
    static constexpr int kPlayerBricksToHunt = 5;   // more than this on the player's back: attack the player
    static constexpr float kDefaultEndDistance = 2.5f;

    void EnterBehavior() override;
    void ExitBehavior() override;

    /// The decision from the top; which action it picked (None when a pick was skipped).
    Action ThinkFromStart();
    /// The action running now, or the last one picked.
    Action CurrentAction() const { return _current; }

private:
    void DoSpecificAction();
    void DoFightAction();
    void DoCollectBrickAction();

    engine::Routine Co_Run();
    engine::Routine Co_RunToTarget(engine::Vec3 target, float timeOut, float closedDistance);
    engine::Routine Co_Roaming();
    engine::Routine Co_CollectBrick(bool isRandom);
    engine::Routine Co_PutBrickInEgg();
    engine::Routine Co_AttackOther();
    engine::Routine Start(Action action);

    engine::Vec3 BodyPosition() const;
    int BotBricks() const;
    int PlayerBricks() const;

    Action _picked = Action::None;
    Action _current = Action::None;
    bool _waited = false;  // the running action has waited at least one physics step
};

}  // namespace OrvanGames
