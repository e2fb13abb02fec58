/*
 * Stores the raised event in the shared e, then broadcasts a copy, so a nested raise cannot change
 * the one being delivered.
 */
#include "data/events/PlayerInputEvents.h"

#include "engine/core/EventBus.h"

namespace OrvanGames {

PlayerInputEvents PlayerInputEvents::e;

void PlayerInputEvents::TriggerInputEvent(InputEventType evenType, std::any data) {
    e.eventType = evenType;
    e.data = std::move(data);
    PlayerInputEvents copy = e;
    engine::EventBus::Raise<PlayerInputEvents>(copy);
}

}  // namespace OrvanGames
