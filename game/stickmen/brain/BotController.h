#pragma once
// A bot's brain. Its decision rules and navigation steering come with the bot
// behaviours; until then a bot stands by its egg in the collect phase (no move
// orders at all) and still goes through every phase like the player: its egg
// hatches, its fighter is sent to the arena. Its name tag shows a random bot
// name from the global tuning.
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace OrvanGames {

class BotController : public AbstractStickmanLogicController {
protected:
    void SetUpName() override;
};

}  // namespace OrvanGames
