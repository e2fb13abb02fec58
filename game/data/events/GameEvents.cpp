/*
 * Broadcasts game-flow events: TriggerGameEvent logs the event's name, records its type in the
 * shared static e, then raises a copy on the event bus.
 */
#include "data/events/GameEvents.h"

#include <string>

#include "engine/core/EventBus.h"
#include "engine/core/Log.h"

namespace OrvanGames {

GameEvents GameEvents::e;

const char* GameEvents::EventTypeName(EventType eventType) {
    switch (eventType) {
        case EventType::OnLevelStarted: return "OnLevelStarted";
        case EventType::OnPlayerDied: return "OnPlayerDied";
        case EventType::OnCollectStarted: return "OnCollectStarted";
        case EventType::OnFightStarted: return "OnFightStarted";
        case EventType::OnFightCombatStarted: return "OnFightCombatStarted";
        case EventType::OnLevelWin: return "OnLevelWin";
        case EventType::OnLevelLose: return "OnLevelLose";
        case EventType::TurnOffName: return "TurnOffName";
        case EventType::TurnOnName: return "TurnOnName";
        case EventType::TurnOffCrown: return "TurnOffCrown";
    }
    // Reached only by a value outside the enum, such as one cast from an integer. Leaving out a
    // default label lets compilers warn when a new event has no case.
    return "Unknown";
}

void GameEvents::TriggerGameEvent(EventType eventType) {
    // The log text is kept as the analytics and QA tooling already grep for it.
    engine::Log::Info(std::string("Trigger Gameplay Evene ") + EventTypeName(eventType));
    e.eventType = eventType;
    // A listener may trigger another event, which overwrites e; the local copy keeps this
    // broadcast on its own type.
    GameEvents copy = e;
    engine::EventBus::Raise<GameEvents>(copy);
}

}  // namespace OrvanGames
