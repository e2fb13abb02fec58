// The designer components that send an analytics event from a button, a
// toggle or an object's start.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"
#include "services/analytics/LogFirebaseEventOnClick.h"

namespace servicestest {
namespace {

using Halvorin::FirebaseManagerNS::LogFirebaseEventOnClick;
using Halvorin::FirebaseManagerNS::LogFirebaseOnStart;

class AnalyticsComponentsTest : public ServicesTest {
protected:
    // The base set-up runs first because the analytics are built on top of it. Events recorded
    // during start-up are then cleared, so each test counts its own from zero.
    void SetUp() override {
        ServicesTest::SetUp();
        MakeAnalytics(DependencyStatus::Available);
        analytics->ClearEvents();
    }
    // Keeps the order of sending and any repeats, so one comparison checks which events went out,
    // how many and in what order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : analytics->Events()) out.push_back(e.name);
        return out;
    }
};

// Each row: the control on the object, the component's set-up, what the
// player does, and the events that go out.
TEST_F(AnalyticsComponentsTest, ClicksAndToggleChangesSendTheirEvent) {
    enum class Control { Button, Toggle, None };
    // An empty expected list means nothing may be sent. A null logLine means the log is not looked
    // at for that row.
    struct Case {
        const char* name;
        Control control;
        LogFirebaseEventOnClick::UIType type;
        bool autoAdd;
        std::vector<std::string> expected;
        const char* logLine;
    } cases[] = {
        {"button clicked twice", Control::Button, LogFirebaseEventOnClick::UIType::Button, true,
         {"tap_play", "tap_play"}, nullptr},
        {"toggle on then off", Control::Toggle, LogFirebaseEventOnClick::UIType::Toggle, true,
         {"tap_play", "tap_play_off"}, nullptr},
        {"no listener when not asked", Control::Button, LogFirebaseEventOnClick::UIType::Button, false, {}, nullptr},
        {"button missing", Control::None, LogFirebaseEventOnClick::UIType::Button, true, {},
         "Panel LogFirebaseEventOnClick No button component"},
        {"toggle missing", Control::Button, LogFirebaseEventOnClick::UIType::Toggle, true, {},
         "Panel LogFirebaseEventOnClick No toggle component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps its events across rows, so they are cleared before each one.
        analytics->ClearEvents();
        auto* go = engine::GameObject::Create("Panel");
        // The control is made from the row, not from the component's type. That is how the last
        // row gets a button where the logger wants a toggle and has to report it missing.
        engine::ui::Button* button = c.control == Control::Button ? go->AddComponent<engine::ui::Button>() : nullptr;
        engine::ui::Toggle* toggle = c.control == Control::Toggle ? go->AddComponent<engine::ui::Toggle>() : nullptr;
        auto* logger = go->AddComponent<LogFirebaseEventOnClick>();
        // The fields are filled in after AddComponent but before the first frame, because Start is
        // where the listener is chosen and added. Set later, they would come too late for
        // autoAddListener.
        logger->eventName = "tap_play";
        logger->eventName_ToggleOff = "tap_play_off";
        logger->uiType = c.type;
        logger->autoAddListener = c.autoAdd;
        Frames(1);  // Start adds the listener
        if (button) {
            // Two clicks send the same event twice from a button. On a toggle the first click
            // switches it on and the second off, so the second event takes the other name.
            button->OnPointerClick({});
            button->OnPointerClick({});
        }
        if (toggle) {
            toggle->OnPointerClick({});
            toggle->OnPointerClick({});
        }
        Frames(1);
        EXPECT_EQ(Names(), c.expected);
        if (c.logLine) EXPECT_TRUE(log.Contains(c.logLine));
        // The panel is destroyed and a frame is run before the next row builds its own, so rows do
        // not share a control or a listener.
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(AnalyticsComponentsTest, OnStartSendsOneEventOrOneScreenView) {
    auto* go = engine::GameObject::Create("Intro");
    auto* asEvent = go->AddComponent<LogFirebaseOnStart>();
    asEvent->eventName = "intro_shown";
    // Both components sit on one object, and their events are expected in the order the components
    // were added.
    auto* asScreen = go->AddComponent<LogFirebaseOnStart>();
    asScreen->eventName = "IntroScreen";
    asScreen->m_Type = LogFirebaseOnStart::Type::ScreenName;
    asScreen->screenClass = "Menu";
    // Start runs once for each component, so three frames still give two events.
    Frames(3);
    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "intro_shown");
    EXPECT_TRUE(events[0].parameters.empty());
    // In ScreenName mode eventName is not the name of the event. It travels as the screen_name
    // parameter of a fixed screen_view event, with screenClass beside it.
    EXPECT_EQ(events[1].name, "screen_view");
    ASSERT_EQ(events[1].parameters.size(), 2u);
    EXPECT_EQ(events[1].parameters[0].name, "screen_name");
    EXPECT_EQ(std::get<std::string>(events[1].parameters[0].value), "IntroScreen");
    EXPECT_EQ(events[1].parameters[1].name, "screen_class");
    EXPECT_EQ(std::get<std::string>(events[1].parameters[1].value), "Menu");
}

}  // namespace
}  // namespace servicestest
