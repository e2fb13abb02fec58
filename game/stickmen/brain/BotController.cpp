#include "stickmen/brain/BotController.h"

#include "data/assets/SO_GameGlobalParameters.h"

namespace OrvanGames {

void BotController::SetUpName() {
    AbstractStickmanLogicController::SetUpName();
    auto global = SO_GameGlobalParameters::Instance();
    SetNameText(global ? global->GetRandomBotName() : std::string("Bot"));
}

}  // namespace OrvanGames
