#pragma once
// The bot-brain template's own parts: the marker the bot walks to (a flat
// disc, seen only in debug mode) and the collect and fight behaviours on
// child objects of the brain.
namespace engine {
class GameObject;
}

namespace OrvanGames {

class BotController;

void AddBotBehaviours(engine::GameObject& brainRoot, BotController& bot);

}  // namespace OrvanGames
