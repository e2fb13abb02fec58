#pragma once
// Base of the bot behaviours: each sits on a child object of the bot brain
// and moves the bot's marker; entering switches its object on, exiting
// switches it off (which ends its routines). `Think` is the bots' one
// decision rule, used for every choice a bot makes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace OrvanGames {

class BotController;

class AbstractAIBehavior : public engine::Component {
public:
    virtual void EnterBehavior();
    virtual void ExitBehavior();
    void SetUpBehavior(BotController* botController);
    BotController* Bot() const { return _botController.Get(); }

    /// Draws r in [0, 1]: `lowAction` when r >= `lowDecisionThreeHold`, `highAction` otherwise;
    /// a missing action is skipped. A threshold of 0 or less always runs the low action, above
    /// 1 always the high one.
    void Think(float lowDecisionThreeHold, const std::function<void()>& lowAction,
               const std::function<void()>& highAction);

    /// Replaces the decision draw (tests pin the choices); empty goes back to the global random.
    void SetDecisionDraw(std::function<float()> draw) { _draw = std::move(draw); }

protected:
    /// A uniform draw in [min, max] for budgets and targets (the global random).
    static float RandomRange(float min, float max);
    /// Starts `action` as the running action, stopping the one before.
    void StartAction(engine::Routine action);
    void StopAction();
    bool HasRunningAction() const { return _action.IsRunning(); }

    engine::Handle<BotController> _botController;

private:
    float Draw();
    std::function<float()> _draw;
    engine::RoutineHandle _action;
};

}  // namespace OrvanGames
