// Game and input events on the bus: the log line, the last event kept, delivery.
#include <gtest/gtest.h>

#include <vector>

#include "data/events/GameEvents.h"
#include "data/events/PlayerInputEvents.h"
#include "support/EngineFixture.h"

using OrvanGames::GameEvents;
using OrvanGames::PlayerInputEvents;
using Type = GameEvents::EventType;

namespace {

// Triggers events through the static functions, then checks what a subscriber heard, what the
// static e holds and what was logged. Subscribers are attached before the trigger, and e keeps the
// latest event even when nobody listens.
class GameEventsTest : public testsupport::EngineTest {};

TEST_F(GameEventsTest, TriggerLogsStoresAndBroadcasts) {
    std::vector<Type> heard;
    engine::BusSubscription<GameEvents> sub([&](const GameEvents& ev) { heard.push_back(ev.eventType); });

    GameEvents::TriggerGameEvent(Type::OnCollectStarted);
    GameEvents::TriggerGameEvent(Type::OnLevelWin);

    EXPECT_EQ(heard, (std::vector<Type>{Type::OnCollectStarted, Type::OnLevelWin}));
    EXPECT_EQ(GameEvents::e.eventType, Type::OnLevelWin);
    EXPECT_TRUE(log.Contains("Trigger Gameplay Evene OnCollectStarted"));
    EXPECT_TRUE(log.Contains("Trigger Gameplay Evene OnLevelWin"));
}

TEST_F(GameEventsTest, UnheardEventsAreLegal) {
    // Each event class keeps its own e, so the input event does not replace the game event checked
    // below.
    GameEvents::TriggerGameEvent(Type::OnPlayerDied);
    PlayerInputEvents::TriggerInputEvent(PlayerInputEvents::InputEventType::OnJump);
    EXPECT_EQ(GameEvents::e.eventType, Type::OnPlayerDied);
    EXPECT_EQ(PlayerInputEvents::e.eventType, PlayerInputEvents::InputEventType::OnJump);
}

TEST_F(GameEventsTest, InputEventCarriesItsPayloadWithoutLogging) {
    engine::Vec2 got{};
    engine::BusSubscription<PlayerInputEvents> sub([&](const PlayerInputEvents& ev) {
        // The type is tested before the cast, because any_cast throws when the data holds another
        // type or nothing.
        if (ev.eventType == PlayerInputEvents::InputEventType::OnMoveVector2) got = std::any_cast<engine::Vec2>(ev.data);
    });
    // Counted just before the trigger, so lines logged during set-up are not blamed on the event.
    std::size_t before = log.lines.size();
    PlayerInputEvents::TriggerInputEvent(PlayerInputEvents::InputEventType::OnMoveVector2, engine::Vec2(0.5f, -1.f));
    EXPECT_EQ(got, engine::Vec2(0.5f, -1.f));
    EXPECT_EQ(log.lines.size(), before);
}

}  // namespace
