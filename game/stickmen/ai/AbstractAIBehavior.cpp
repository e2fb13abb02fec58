/*
 * Switches a bot behaviour on and off through its game object, makes its weighted choices and
 * keeps at most one action routine in its handle.
 */
#include "stickmen/ai/AbstractAIBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "stickmen/brain/BotController.h"

namespace OrvanGames {

void AbstractAIBehavior::EnterBehavior() { GetGameObject().SetActive(true); }

void AbstractAIBehavior::ExitBehavior() { GetGameObject().SetActive(false); }

void AbstractAIBehavior::SetUpBehavior(BotController* botController) { _botController.Reset(botController); }

float AbstractAIBehavior::Draw() { return _draw ? _draw() : engine::Random::Global().Value(); }

void AbstractAIBehavior::Think(float lowDecisionThreeHold, const std::function<void()>& lowAction,
                               const std::function<void()>& highAction) {
    const float r = Draw();
    // With a threshold of 0.3, a draw of 0.5 runs the low action and 0.1 the high one, so the
    // threshold is the chance of the high action.
    if (r >= lowDecisionThreeHold) {
        if (lowAction) lowAction();
    } else if (highAction) {
        highAction();
    }
}

float AbstractAIBehavior::RandomRange(float min, float max) { return engine::Random::Global().Range(min, max); }

void AbstractAIBehavior::StartAction(engine::Routine action) {
    // Must come before the handle is overwritten, or the old routine would run on with nothing
    // left to stop it.
    StopAction();
    _action = StartRoutine(std::move(action));
}

void AbstractAIBehavior::StopAction() {
    if (_action.IsRunning()) StopRoutine(_action);
    _action = {};
}

}  // namespace OrvanGames
