// The screen stack: records, sort orders, callback order of every request,
// background loads and closing.
#include "ScreenFixtures.h"

#include "engine/ui/Graphic.h"

using namespace screenfixtures;

namespace {

// A null controller gives a null canvas, so the result may be dereferenced only once the screen is
// known to be open.
engine::ui::Canvas* FirstCanvas(RecordingController* c) { return c ? c->Canvas() : nullptr; }

/// Event listeners that write into the call list.
void RecordEvents() {
    // A load start is announced by name, while the other three events pass a controller whose
    // scene name is read during the call. The entries share one list with the controllers' own
    // hooks, so a test can compare the order across both kinds.
    SM::Manager::onSceneLoadStart.Add([](const std::string& n) { Record("onSceneLoadStart:" + n); });
    SM::Manager::onSceneLoaded.Add([](SM::Controller* c) { Record("onSceneLoaded:" + c->SceneName()); });
    SM::Manager::onSceneAdded.Add([](SM::Controller* c) { Record("onSceneAdded:" + c->SceneName()); });
    SM::Manager::onSceneHidden.Add([](SM::Controller* c) { Record("onSceneHidden:" + c->SceneName()); });
}

TEST_F(ScreenStackTest, SortOrdersStepByTenAndPresetCanvasesKeepTheirs) {
    RecordingController* main = OpenFirst("Main");
    RegisterScreen("A");
    RegisterScreen("B");
    RegisterScreen("Preset", {.canvasOrder = 5});
    RegisterScreen("OwnCamera", {.canvasCamera = true});
    struct Row {
        const char* scene;
        int order;
        bool hostCamera;  // the canvas draws with the host's UI camera
        bool shield;      // a dim shield was generated
    };
    // The rows build on each other because nothing is closed in between. Main is at 0, so A gets
    // 10 and B gets 20, while Preset keeps its 5 although it is opened after B. OwnCamera keeps
    // its own camera, stays at 0 and gets no generated shield.
    const Row rows[] = {{"A", 10, true, true}, {"B", 20, true, true}, {"Preset", 5, true, true},
                        {"OwnCamera", 0, false, false}};
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(FirstCanvas(main)->SortingOrder(), 0);
    EXPECT_EQ(FirstCanvas(main)->WorldCamera().Get(), Host().UICamera());
    EXPECT_EQ(FirstCanvas(main)->GetTransform().Find("Shield"), nullptr) << "main screens get no shield";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        SM::Manager::Add(row.scene);
        Frames(3, kDt);
        RecordingController* c = Find(row.scene);
        ASSERT_NE(c, nullptr);
        engine::ui::Canvas* canvas = FirstCanvas(c);
        EXPECT_EQ(canvas->SortingOrder(), row.order);
        EXPECT_EQ(canvas->WorldCamera().Get() == Host().UICamera(), row.hostCamera);
        // The comparison above would also accept a missing camera in the OwnCamera row, so this
        // line demands that there is one.
        EXPECT_NE(canvas->WorldCamera().Get(), nullptr);
        engine::Transform* shield = canvas->GetTransform().Find("Shield");
        EXPECT_EQ(shield != nullptr, row.shield);
        if (shield) {
            // The first child lies behind its siblings, so the shield dims what is beneath the
            // screen and not the screen's own content.
            EXPECT_EQ(shield->GetSiblingIndex(), 0);
            auto* image = shield->Owner().GetComponent<engine::ui::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->color, SM::Manager::ShieldColor);
            EXPECT_TRUE(image->raycastTarget);
        }
    }
    // Main and the four rows.
    EXPECT_EQ(SM::Manager::StackCount(), 5u);
}

TEST_F(ScreenStackTest, AddHandsThePayloadAndRunsItsCallbacksInOrder) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1});
    RecordEvents();
    // Opening Main has recorded calls of its own, and the exact comparisons below would fail on
    // them.
    Calls().clear();
    SM::Manager::Add("Popup", std::any(42), [] { Record("record.onShown"); }, [] { Record("record.onHidden"); });
    // No frame has run since the request, so the shield must go up inside Add itself and not when
    // the scene arrives.
    EXPECT_TRUE(Host().ShieldActive()) << "shield up from the request";
    Frames(10, kDt);
    // The screen's own hook precedes the matching outside notice: OnActive comes before the event,
    // and OnShown before the callback handed to Add. onSceneAdded fires before the show has ended.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Popup.OnActive", "onSceneAdded:Popup", "Popup.OnShown",
                                                 "record.onShown"}));
    RecordingController* popup = Find("Popup");
    ASSERT_NE(popup, nullptr);
    // any_cast throws unless the type matches exactly, so this checks that the payload arrives as
    // an int and not only its value.
    EXPECT_EQ(std::any_cast<int>(popup->payload), 42);
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(SM::Manager::TopController(), popup);

    Calls().clear();
    SM::Manager::Close(popup);
    EXPECT_TRUE(Host().ShieldActive());
    Frames(10, kDt);
    // The closing screen finishes completely, with its hook, the requester's callback and then the
    // event, before the screen beneath is told that it has the focus again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Popup.OnHidden", "record.onHidden", "onSceneHidden:Popup",
                                                 "Main.OnReFocus"}));
    EXPECT_EQ(Find("Popup"), nullptr) << "its scene is unloaded";
    EXPECT_FALSE(Host().ShieldActive());
    // The record goes with its screen, so a later lookup by name finds nothing.
    EXPECT_EQ(SM::Manager::GetSceneData("Popup", false), nullptr);
}

TEST_F(ScreenStackTest, LoadFadesOutReplacesTheMainScreenAndFadesIn) {
    OpenFirst("Main");
    RegisterScreen("Second");
    RegisterScreen("Popup");
    // An open popup makes the load clear more than the main screen.
    SM::Manager::Add("Popup");
    Frames(3, kDt);
    RecordEvents();
    Calls().clear();
    // The text is wrapped in std::string because a bare literal would be stored as a const char
    // pointer, and the cast to std::string further down would throw.
    SM::Manager::Load("Second", std::string("level 3"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"onSceneLoadStart:Second"}));
    Frames(2, kDt);
    EXPECT_EQ(Calls().size(), 1u) << "nothing happens while the view is covered";
    Frames(10, kDt);
    // The popup disappears along with the old main screen but leaves neither an OnHidden nor an
    // onSceneHidden entry here. With a fade, onSceneLoaded comes before OnShown, since the new
    // screen counts as shown only later.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"onSceneLoadStart:Second", "Main.OnHidden", "Second.OnActive",
                                                 "onSceneLoaded:Second", "Second.OnShown"}));
    RecordingController* second = Find("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(second->payload), "level 3");
    EXPECT_EQ(SM::Manager::MainController(), second);
    EXPECT_EQ(SM::Manager::TopController(), second);
    EXPECT_EQ(SM::Manager::StackCount(), 1u);
    EXPECT_EQ(Find("Popup"), nullptr);
    EXPECT_FALSE(Host().ShieldActive());
}

TEST_F(ScreenStackTest, LoadWithoutFadeShowsTheNewScreenDuringItsSetUp) {
    OpenFirst("Main");
    RegisterScreen("Second");
    RecordEvents();
    // This has to be set before Load. Without a fade the order changes: the old main screen is
    // hidden before the load start is announced, and OnShown comes before onSceneLoaded.
    SM::Manager::SetSceneFadeDuration(0);
    Calls().clear();
    SM::Manager::Load("Second");
    // Both entries are made inside Load, before any frame runs.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Main.OnHidden", "onSceneLoadStart:Second"}));
    Frames(1, kDt);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Main.OnHidden", "onSceneLoadStart:Second", "Second.OnActive",
                                                 "Second.OnShown", "onSceneLoaded:Second"}));
    EXPECT_FALSE(Host().sceneTransitionShield->GetGameObject().ActiveSelf());
    EXPECT_EQ(Host().GetState(), SM::ManagerObject::State::SHIELD_OFF);
}

TEST_F(ScreenStackTest, LoadAsyncReportsProgressWaitsTheMinimumTimeThenSwaps) {
    OpenFirst("Main");
    RegisterScreen("Second");
    RecordEvents();
    Calls().clear();
    std::vector<float> progress;
    double loadedAt = -1;
    // Callback times are taken relative to this moment, just before the request.
    const double start = engine->RealTime();
    // The last argument is the minimum time in milliseconds, so 500 matches the 0.5 seconds
    // expected below. The lambdas hold references to locals, so the load has to finish within this
    // test.
    SM::Manager::LoadAsync(
        "Second", {},
        [&] {
            Record("onSceneLoaded callback");
            loadedAt = engine->RealTime() - start;
        },
        [&](float p) { progress.push_back(p); }, 500);
    EXPECT_TRUE(Host().ShieldActive()) << "shield up from the start of the load";
    EXPECT_EQ(Host().GetState(), SM::ManagerObject::State::SCENE_LOADING);
    ASSERT_EQ(progress.size(), 1u) << "the first report comes at once";
    double readyAt = -1;  // the frame the load reached 0.9: the first without a report
    // Forty frames of 0.05 seconds give 2 seconds, enough for the load, the minimum wait and the
    // swap.
    for (int i = 0; i < 40; ++i) {
        const std::size_t reports = progress.size();
        Frames(1, kDt);
        // A frame that leaves the list the same length brought no report. Later frames bring none
        // either, so the check for a negative value keeps the first such frame.
        if (readyAt < 0 && progress.size() == reports) readyAt = engine->RealTime() - start;
    }
    // With only the immediate report, the ordering check below would pass without proving
    // anything.
    ASSERT_GT(progress.size(), 2u);
    for (float p : progress) EXPECT_LT(p, 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The wait counts from readiness and not from the request: a load ready after 0.2 seconds
    // calls back at 0.7, not at 0.5.
    EXPECT_NEAR(loadedAt - readyAt, 0.5, 1e-6) << "the minimum load time runs after the load is ready";
    // The caller's callback runs while the old main screen is still in place, before
    // Main.OnHidden.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"onSceneLoadStart:Second", "onSceneLoaded callback", "Main.OnHidden",
                                                 "Second.OnActive", "onSceneLoaded:Second", "Second.OnShown"}));
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(SM::Manager::MainController(), Find("Second"));
}

// One case of a second change asked for while the first is running; framesBefore is the number of
// frames between the two requests.
struct SecondRequest {
    const char* name;
    bool async;  // the second request is a LoadAsync (else a Load)
    int framesBefore;
};

class SecondMainSceneRequestTest : public ScreenStackTest, public ::testing::WithParamInterface<SecondRequest> {};

// A change asked while another runs is kept and runs once the first has
// ended: nothing is lost and neither caller waits for ever.
TEST_P(SecondMainSceneRequestTest, IsKeptAndRunsOnceTheFirstChangeEnds) {
    OpenFirst("Main");
    RegisterScreen("First");
    RegisterScreen("Other");
    // This counts scene loads and not hooks, so a second copy of Other would be noticed even if it
    // never became a screen.
    int builtOther = 0;
    engine::SceneManager::SceneLoaded().Add([&](engine::SceneRef s, engine::LoadSceneMode) {
        if (s.Name() == "Other") ++builtOther;
    });
    int firstLoaded = 0, otherLoaded = 0;
    SM::Manager::LoadAsync("First", {}, [&] { ++firstLoaded; });
    Frames(GetParam().framesBefore, kDt);
    if (GetParam().async) SM::Manager::LoadAsync("Other", {}, [&] { ++otherLoaded; });
    else SM::Manager::Load("Other");
    // The message speaks of async loads, yet it is expected for a plain Load as well.
    EXPECT_TRUE(log.Contains("Loading multiple scenes async at the same time is not supported."));
    EXPECT_EQ(builtOther, 0);
    Frames(40, kDt);
    EXPECT_EQ(firstLoaded, 1);
    // Load is given no callback here, so the counter can rise only in the async cases.
    EXPECT_EQ(otherLoaded, GetParam().async ? 1 : 0);
    EXPECT_EQ(builtOther, 1);
    EXPECT_EQ(Count("First.OnActive"), 1);
    EXPECT_EQ(Count("First.OnShown"), 1) << "the first change ends before the kept one starts";
    EXPECT_EQ(Count("First.OnHidden"), 1);
    // Other replaces First and not Main, so Main is hidden once although the main screen changes
    // twice.
    EXPECT_EQ(Count("Main.OnHidden"), 1);
    EXPECT_EQ(Count("Other.OnShown"), 1);
    EXPECT_EQ(SM::Manager::MainController(), Find("Other"));
    EXPECT_FALSE(SM::Manager::IsChangingMainScene());
    EXPECT_FALSE(Host().ShieldActive());
}

TEST_F(ScreenStackTest, OnlyTheLatestOfSeveralKeptChangesRuns) {
    OpenFirst("Main");
    for (const char* n : {"First", "Dropped", "Last"}) RegisterScreen(n);
    // All three requests fall in one frame. First starts, Dropped is kept, and Last then takes its
    // place, because only one change can wait.
    SM::Manager::Load("First");
    SM::Manager::Load("Dropped");
    SM::Manager::Load("Last");
    EXPECT_TRUE(log.Contains("The main-screen change to 'Dropped' is dropped for the later one to 'Last'."));
    Frames(40, kDt);
    EXPECT_EQ(Count("First.OnShown"), 1);
    // A dropped change must not even set up its screen.
    EXPECT_EQ(Count("Dropped.OnActive"), 0);
    EXPECT_EQ(Count("Last.OnShown"), 1);
    EXPECT_EQ(SM::Manager::MainController(), Find("Last"));
}

// The frame counts place the second request in the phase its case is named after: at 0.05 seconds
// a frame, 4 frames are 0.2 seconds and 7 are 0.35. A different frame step or fade time can move a
// case into another phase.
INSTANTIATE_TEST_SUITE_P(Requests, SecondMainSceneRequestTest,
                         ::testing::Values(SecondRequest{"AsyncWhileLoading", true, 1},
                                           SecondRequest{"LoadWhileLoading", false, 1},
                                           SecondRequest{"LoadDuringFadeOut", false, 4},
                                           SecondRequest{"AsyncDuringFadeIn", true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClosingTwiceTest : public ScreenStackTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingTwiceTest, RunsTheHideOnce) {
    OpenFirst("Main");
    // A value of -1 builds the popup without a show animation. Zero would be another case, an
    // animation object with no components, which logs an error.
    RegisterScreen("Popup", {.animations = GetParam()});
    RecordEvents();
    int onHidden = 0;
    SM::Manager::Add("Popup", {}, {}, [&] { ++onHidden; });
    Frames(10, kDt);
    RecordingController* popup = Find("Popup");
    Calls().clear();
    SM::Manager::Close(popup);
    SM::Manager::Close(popup);  // in the same frame: already hidden or still hiding
    EXPECT_TRUE(log.Contains("is already closed, this can lead to error."));
    Frames(1, kDt);
    // The popup is looked up again because its scene may have been unloaded during the frame,
    // which would leave the earlier pointer dangling.
    if (Find("Popup")) SM::Manager::Close(popup);  // and once more while it hides
    Frames(10, kDt);
    EXPECT_EQ(Count("Popup.OnHidden"), 1);
    EXPECT_EQ(onHidden, 1);
    EXPECT_EQ(Count("onSceneHidden:Popup"), 1);
    // Repeated closes must not tell the screen beneath more than once that it is back in focus.
    EXPECT_EQ(Count("Main.OnReFocus"), 1);
    EXPECT_FALSE(Host().ShieldActive());
}

// Without a show animation the hide ends inside Close itself.
INSTANTIATE_TEST_SUITE_P(Animations, ClosingTwiceTest, ::testing::Values(-1, 1),
                         [](const auto& info) { return info.param < 0 ? std::string("NoAnimation") : std::string("Animated"); });

TEST_F(ScreenStackTest, ClosingTheMainScreenChangesNothing) {
    RecordingController* main = OpenFirst("Main");
    Calls().clear();
    SM::Manager::Close(main);
    Frames(5, kDt);
    EXPECT_TRUE(log.Contains("Only added scene can be closed."));
    // The refusal comes before any hook, so Main is neither hidden nor refocused.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(SM::Manager::TopController(), main);
    EXPECT_EQ(Find("Main"), main);
    EXPECT_FALSE(Host().ShieldActive());
}

TEST_F(ScreenStackTest, ClosingTheTopOfThreeRefocusesTheMiddle) {
    OpenFirst("Main");
    RegisterScreen("Middle");
    RegisterScreen("Top");
    SM::Manager::Add("Middle");
    Frames(2, kDt);
    SM::Manager::Add("Top");
    Frames(2, kDt);
    Calls().clear();
    SM::Manager::Close(SM::Manager::TopController());
    Frames(2, kDt);
    // Only the screen directly beneath is refocused; Main, further down, hears nothing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Top.OnHidden", "Middle.OnReFocus"}));
    EXPECT_EQ(SM::Manager::TopController(), Find("Middle"));
}

TEST_F(ScreenStackTest, TwoOpenScreensOfOneNameKeepTheirOwnRecords) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1});
    RegisterScreen("Other");
    SM::Manager::Add("Popup", {}, [] { Record("first.onShown"); }, [] { Record("first.onHidden"); });
    Frames(10, kDt);
    // The first popup is fetched before the second is added, because a lookup by this name later
    // gives the newer one.
    RecordingController* first = Find("Popup");
    SM::Manager::Add("Popup", {}, [] { Record("second.onShown"); }, [] { Record("second.onHidden"); });
    // The duplicate name is only logged; the second popup still opens with callbacks of its own.
    EXPECT_TRUE(log.Contains("A scene data for scene 'Popup' already exist."));
    Frames(10, kDt);
    RecordingController* second = Find("Popup");
    ASSERT_NE(first, second);
    EXPECT_EQ(FirstCanvas(second)->SortingOrder(), 20);
    EXPECT_EQ(SM::Manager::StackCount(), 3u);

    SM::Manager::Close(second);
    Frames(10, kDt);
    EXPECT_NE(Find("Popup"), nullptr) << "the first one stays open";
    EXPECT_EQ(SM::Manager::TopController(), first);
    // The next screen goes above the first popup's own order.
    SM::Manager::Add("Other");
    Frames(3, kDt);
    // The order is the first popup's 10 plus 10. Counting on from the closed second popup's 20
    // would give 30.
    EXPECT_EQ(FirstCanvas(Find("Other"))->SortingOrder(), 20);
    SM::Manager::Close(Find("Other"));
    Frames(3, kDt);
    SM::Manager::Close(first);
    Frames(10, kDt);
    // The callbacks carry different tags, so a mix-up between the two records would show as a
    // count of 0 or 2.
    EXPECT_EQ(Count("first.onShown"), 1);
    EXPECT_EQ(Count("second.onShown"), 1);
    EXPECT_EQ(Count("first.onHidden"), 1);
    EXPECT_EQ(Count("second.onHidden"), 1);
    EXPECT_EQ(Find("Popup"), nullptr);
}

TEST_F(ScreenStackTest, ClosingOnePausingScreenKeepsTheGamePausedUnderAnother) {
    OpenFirst("Main");
    RegisterScreen("Settings", {.pauses = true});
    RegisterScreen("Blocker", {.pauses = true});
    SM::Manager::Add("Settings");
    Frames(2, kDt);
    SM::Manager::Add("Blocker");
    Frames(2, kDt);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // Settings lies beneath Blocker, so this closes a screen that is not on top. Time may run
    // again only when the last pausing screen has gone.
    SM::Manager::Close(Find("Settings"));
    Frames(2, kDt);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    SM::Manager::Close(Find("Blocker"));
    Frames(2, kDt);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(ScreenStackTest, UnknownScenesAreRefusedWithoutRaisingTheShield) {
    OpenFirst("Main");
    SM::Manager::Add("Nowhere");
    SM::Manager::Load("Nowhere");
    SM::Manager::LoadAsync("Nowhere");
    Frames(10, kDt);
    // Each of the three requests must log at least one error; the lower bound leaves room for
    // more.
    EXPECT_GE(log.Count(engine::LogType::Error), 3);
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(Host().GetState(), SM::ManagerObject::State::SHIELD_OFF);
    EXPECT_EQ(SM::Manager::MainController(), Find("Main"));
    // Nothing is left pending.
    RegisterScreen("Second");
    // If a refused request still counted as a running change, this load would be kept waiting and
    // Main would remain the main screen.
    SM::Manager::Load("Second");
    Frames(10, kDt);
    EXPECT_EQ(SM::Manager::MainController(), Find("Second"));
}

}  // namespace
