#pragma once
// Game-flow events broadcast on the engine's event bus. Listeners register
// for GameEvents on the bus and switch on eventType.
#include <cstdint>

namespace OrvanGames {

struct GameEvents {
    enum class EventType : std::int32_t {
        OnLevelStarted = 0,
        OnPlayerDied = 1,
        OnCollectStarted = 2,
        OnFightStarted = 3,
        OnFightCombatStarted = 4,
        OnLevelWin = 5,
        OnLevelLose = 6,
        TurnOffName = 7,
        TurnOnName = 8,
        TurnOffCrown = 9,
    };

    EventType eventType = EventType::OnLevelStarted;

    /// The last event raised (raising overwrites it, then broadcasts a copy).
    static GameEvents e;

    static void TriggerGameEvent(EventType eventType);
    static const char* EventTypeName(EventType eventType);
};

}  // namespace OrvanGames
