// Requests that overlap: a second Add, Load, LoadAsync or Close arriving
// while the first is still under way. Whatever the interleaving, the stack
// ends as asked, every onShown and onHidden asked for runs exactly once, and
// the input shield is up exactly while something is changing.
#include <map>
#include <utility>

#include "ScreenFixtures.h"
#include "engine/ui/UI.h"

using namespace screenfixtures;

namespace {

struct Request {
    const char* kind;  // "Add", "Load", "Async" (a LoadAsync with 300 ms minimum), "Close"
    const char* scene;
};

struct OverlapCase {
    const char* name;
    Request first, second;
    int framesBetween;
    // The end state.
    const char* top;
    std::size_t stackCount;
    const char* main;
    std::vector<std::string> loaded;                    // open screen scenes, sorted
    std::map<std::string, std::pair<int, int>> added;  // scene -> (onShown, onHidden) runs
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class OverlapTest : public ScreenStackTest, public ::testing::WithParamInterface<OverlapCase> {
protected:
    void Ask(const Request& r) {
        const std::string kind = r.kind, scene = r.scene;
        if (kind == "Add") {
            callbacks[scene];  // listed even when nothing runs
            SM::Manager::Add(scene, {}, [this, scene] { ++callbacks[scene].first; },
                             [this, scene] { ++callbacks[scene].second; });
        } else if (kind == "Load") {
            SM::Manager::Load(scene);
        } else if (kind == "Async") {
            SM::Manager::LoadAsync(scene, {}, {}, {}, 300);
        } else if (kind == "Close") {
            ASSERT_NE(Find(scene), nullptr) << scene << " is not open yet";
            SM::Manager::Close(Find(scene));
        }
    }
    static std::vector<std::string> LoadedScreens() {
        std::vector<std::string> names;
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                if (auto* c = root->GetComponent<RecordingController>()) names.push_back(c->name);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::map<std::string, std::pair<int, int>> callbacks;
};

TEST_P(OverlapTest, EndsAsAskedWithEveryCallbackOnce) {
    const OverlapCase& c = GetParam();
    OpenFirst("Main");
    for (const char* n : {"Popup", "Panel"}) RegisterScreen(n, {.animations = 1, .animDuration = 0.2f});
    for (const char* n : {"Second", "Other"}) RegisterScreen(n);

    Ask(c.first);
    Frames(c.framesBetween, kDt);
    Ask(c.second);
    Frames(60, kDt);  // 3 s: every fade, load, show and hide has ended

    ASSERT_NE(SM::Manager::TopController(), nullptr);
    EXPECT_EQ(SM::Manager::TopController()->SceneName(), c.top);
    EXPECT_EQ(SM::Manager::StackCount(), c.stackCount);
    ASSERT_NE(SM::Manager::MainController(), nullptr);
    EXPECT_EQ(SM::Manager::MainController()->SceneName(), c.main);
    EXPECT_EQ(Count(std::string(c.main) + ".OnShown"), 1);
    EXPECT_EQ(LoadedScreens(), c.loaded);
    EXPECT_EQ(callbacks, c.added);
    EXPECT_FALSE(SM::Manager::IsChangingMainScene());
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(Host().GetState(), SM::ManagerObject::State::SHIELD_OFF);
    EXPECT_EQ(Host().ShieldHolders(), 0);
    EXPECT_FALSE(log.Contains("Only added scene can be closed."));

    // The stack works on: the back key reaches the top screen.
    if (SM::Manager::StackCount() > 1) {
        PressBack();
        EXPECT_EQ(Count(std::string(c.top) + ".OnKeyBack"), 1);
    }
}

using P = std::pair<int, int>;
INSTANTIATE_TEST_SUITE_P(
    Table, OverlapTest,
    ::testing::Values(
        // An Add still loading when a main-screen change starts arrives as an
        // added screen, goes with the old main one, and answers its caller.
        OverlapCase{"AddThenLoadSameFrame", {"Add", "Popup"}, {"Load", "Second"}, 0, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddThenAsyncSameFrame", {"Add", "Popup"}, {"Async", "Second"}, 0, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddThenLoadWhileItShows", {"Add", "Popup"}, {"Load", "Second"}, 2, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddThenAsyncWhileItShows", {"Add", "Popup"}, {"Async", "Second"}, 2, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddDuringTheFadeOut", {"Load", "Second"}, {"Add", "Popup"}, 1, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddDuringTheBackgroundLoad", {"Async", "Second"}, {"Add", "Popup"}, 2, "Second", 1, "Second",
                    {"Second"}, {{"Popup", P{1, 1}}}},
        OverlapCase{"AddAfterTheChange", {"Load", "Second"}, {"Add", "Popup"}, 8, "Popup", 2, "Second",
                    {"Popup", "Second"}, {{"Popup", P{1, 0}}}},
        // Two Adds: both show, once each.
        OverlapCase{"TwoAddsSameFrame", {"Add", "Popup"}, {"Add", "Panel"}, 0, "Panel", 3, "Main",
                    {"Main", "Panel", "Popup"}, {{"Popup", P{1, 0}}, {"Panel", P{1, 0}}}},
        OverlapCase{"TwoAddsOverlapping", {"Add", "Popup"}, {"Add", "Panel"}, 2, "Panel", 3, "Main",
                    {"Main", "Panel", "Popup"}, {{"Popup", P{1, 0}}, {"Panel", P{1, 0}}}},
        // Closed during its show: the show's callback still runs, before the hide's.
        OverlapCase{"CloseDuringTheShow", {"Add", "Popup"}, {"Close", "Popup"}, 2, "Main", 1, "Main", {"Main"},
                    {{"Popup", P{1, 1}}}},
        // A second main-screen change is kept and runs after the first.
        OverlapCase{"LoadDuringABackgroundLoad", {"Async", "Second"}, {"Load", "Other"}, 1, "Other", 1, "Other",
                    {"Other"}, {}},
        OverlapCase{"AsyncDuringAFade", {"Load", "Second"}, {"Async", "Other"}, 2, "Other", 1, "Other", {"Other"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Close reaching an added screen at any moment of a main-screen change
// (before, during or after the fade-out, while the new screen loads): the
// screen goes, its caller hears of it once, and the shield does not stay up.
class CloseDuringAChangeTest : public ScreenStackTest, public ::testing::WithParamInterface<int> {};

TEST_P(CloseDuringAChangeTest, LeavesNoShieldHeld) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1, .animDuration = 0.4f});
    RegisterScreen("Second");
    int shown = 0, hidden = 0;
    SM::Manager::Add("Popup", {}, [&] { ++shown; }, [&] { ++hidden; });
    Frames(12, kDt);
    ASSERT_EQ(shown, 1);
    engine::Handle<SM::Controller> popup(Find("Popup"));
    SM::Manager::Load("Second");
    Frames(GetParam(), kDt);
    if (popup) SM::Manager::Close(popup.Get());
    Frames(40, kDt);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(SM::Manager::MainController(), Find("Second"));
    EXPECT_EQ(SM::Manager::StackCount(), 1u);
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(Host().ShieldHolders(), 0);
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheLoad, CloseDuringAChangeTest, ::testing::Range(0, 8));

// A double tap asks for the same screen twice in one frame: each request gets
// its own screen and its own callbacks, and the shield comes down after both.
TEST_F(ScreenStackTest, TwoAddsOfOneNameInAFrameEachKeepTheirRecord) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1, .animDuration = 0.2f});
    SM::Manager::Add("Popup", {}, [] { Record("first.onShown"); }, [] { Record("first.onHidden"); });
    SM::Manager::Add("Popup", {}, [] { Record("second.onShown"); }, [] { Record("second.onHidden"); });
    Frames(12, kDt);
    EXPECT_EQ(Count("first.onShown"), 1);
    EXPECT_EQ(Count("second.onShown"), 1);
    EXPECT_EQ(SM::Manager::StackCount(), 3u);
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(Host().ShieldHolders(), 0);
    SM::Manager::Close(SM::Manager::TopController());
    Frames(12, kDt);
    SM::Manager::Close(SM::Manager::TopController());
    Frames(12, kDt);
    EXPECT_EQ(Count("first.onHidden"), 1);
    EXPECT_EQ(Count("second.onHidden"), 1);
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
    EXPECT_FALSE(Host().ShieldActive());
}

TEST_F(ScreenStackTest, ClosedDuringItsShowTheShownCallbackComesFirst) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1, .animDuration = 0.4f});
    SM::Manager::Add("Popup", {}, [] { Record("onShown"); }, [] { Record("onHidden"); });
    Frames(2, kDt);
    Calls().clear();
    SM::Manager::Close(Find("Popup"));
    Frames(20, kDt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Popup.OnShown", "onShown", "Popup.OnHidden", "onHidden",
                                                 "Main.OnReFocus"}));
}

// Two Adds overlap: the first one's show end must not lower the shield while
// the second still shows, or the back key would close it mid-show.
TEST_F(ScreenStackTest, OverlappingAddsHoldTheShieldUntilTheLastHasShown) {
    OpenFirst("Main");
    RegisterScreen("Quick", {.animations = 1, .animDuration = 0.1f});
    RegisterScreen("Slow", {.animations = 1, .animDuration = 0.5f});
    SM::Manager::Add("Quick");
    Frames(1, kDt);
    SM::Manager::Add("Slow");
    int framesWithBoth = 0;
    for (int i = 0; i < 40 && !Count("Slow.OnShown"); ++i) {
        if (Count("Quick.OnShown")) {
            ++framesWithBoth;
            EXPECT_TRUE(Host().ShieldActive()) << "frame " << i;
            PressBack();
        } else {
            Frames(1, kDt);
        }
    }
    EXPECT_GT(framesWithBoth, 3);
    ASSERT_EQ(Count("Slow.OnShown"), 1);
    EXPECT_EQ(Count("Slow.OnKeyBack"), 0) << "the back key reached a screen mid-show";
    EXPECT_EQ(Count("Slow.OnHidden"), 0);
    EXPECT_FALSE(Host().ShieldActive());
    PressBack();
    EXPECT_EQ(Count("Slow.OnKeyBack"), 1);
}

// The input shield really takes the taps: a button on the main screen is
// pressed through the host's shield while a screen closes and the one its
// hide callback opened loads (the thank-you after a rating), and only once
// nothing covers it any more.
TEST_F(ScreenStackTest, TheShieldCatchesTapsWhileAScreenOpensFromAnotherOnesHide) {
    RecordingController* main = OpenFirst("Main");
    ASSERT_NE(main->Canvas(), nullptr);
    engine::ui::Button* button = engine::ui::CreateButton(&main->Canvas()->GetTransform(), "Play", "Play", {400, 200});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* ui = engine::ui::UISystem::Current();
    ASSERT_NE(ui, nullptr);
    ui->UpdateLayout();
    const engine::Vec2 at = engine::ui::CanvasPixelToWindow(button->GetRectTransform()->PixelBounds().Center());
    auto tap = [&] {
        ui->UpdateLayout();
        ui->Events().PointerDown(at);
        ui->Events().PointerUp(at);
    };
    tap();
    ASSERT_EQ(clicks, 1) << "the tap reaches the button when nothing covers it";

    RegisterScreen("Rating", {.animations = 1, .animDuration = 0.2f});
    RegisterScreen("Thanks", {.animations = 1, .animDuration = 0.2f});
    SM::Manager::Add("Rating", {}, {}, [] { SM::Manager::Add("Thanks"); });
    tap();  // asked, not loaded yet: only the host's shield is there
    EXPECT_EQ(clicks, 1);
    Frames(10, kDt);
    ASSERT_EQ(Count("Rating.OnShown"), 1);
    SM::Manager::Close(Find("Rating"));
    for (int i = 0; i < 40 && !Count("Thanks.OnShown"); ++i) {
        Frames(1, kDt);
        if (Count("Thanks.OnShown")) break;
        EXPECT_TRUE(Host().ShieldActive()) << "frame " << i;
        tap();
        EXPECT_EQ(clicks, 1) << "a tap went through in frame " << i;
    }
    ASSERT_EQ(Count("Thanks.OnShown"), 1);
    EXPECT_FALSE(Host().ShieldActive());
    tap();  // the open screen's own dim shield still covers the button
    EXPECT_EQ(clicks, 1);
    SM::Manager::Close(Find("Thanks"));
    Frames(10, kDt);
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
