// The host object's input shield, fades and back key.
#include "ScreenFixtures.h"

#include "engine/ui/Graphic.h"

using namespace screenfixtures;
using State = SM::ManagerObject::State;

namespace {

// One row of the table: the steps run in order from SHIELD_OFF, then state and shield are
// compared. The two are separate fields because one does not follow from the other: SCENE_LOADING
// has the shield shown after a timed fade-out, but not after one of zero length.
struct ShieldCase {
    const char* name;
    std::vector<std::string> steps;  // "on", "off", "fadeOut", "fadeIn", "fadeOut0", "fadeIn0", "wait"
    State state;
    bool shieldShown;
};

class ShieldStateTest : public ScreenStackTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldStateTest, FollowsTheTransitionTable) {
    OpenFirst("Main");
    SM::ManagerObject& host = Host();
    // Every row counts on this starting point. OpenFirst steps 6 frames, 0.3 s, which outlasts the
    // 0.15 s fade-in of the first screen.
    ASSERT_EQ(host.GetState(), State::SHIELD_OFF);
    for (const std::string& step : GetParam().steps) {
        if (step == "on") host.ShieldOn();
        else if (step == "off") host.ShieldOff();
        else if (step == "fadeOut" || step == "fadeIn" || step == "fadeOut0" || step == "fadeIn0") {
            // A trailing '0' in the step name asks for a fade of no length. The duration is set
            // before the fade starts and put back afterwards, so that later steps, and "wait"
            // above all, can rely on 0.15 s.
            SM::Manager::SetSceneFadeDuration(step.back() == '0' ? 0.f : 0.15f);
            // Compares the prefix only, so "fadeOut0" takes this branch as well.
            if (step.rfind("fadeOut", 0) == 0) host.FadeOutScene();
            else host.FadeInScene();
            SM::Manager::SetSceneFadeDuration(0.15f);
        } else if (step == "wait") {
            Frames(3, kDt);  // exactly the fade length
        }
    }
    EXPECT_EQ(host.GetState(), GetParam().state);
    EXPECT_EQ(host.ShieldActive(), GetParam().shieldShown);
    ASSERT_TRUE(host.m_Shield);
    // The state object's own answer and the shield's game object are checked separately, so a flag
    // that changes without the object being switched is caught.
    EXPECT_EQ(host.m_Shield->GetGameObject().ActiveSelf(), GetParam().shieldShown);
}

// Holders can be counted through a row: "on", "on", "off" goes 1, 2, 1 and stays on, while a stray
// "off" at 0 stays at 0, so the next "on" gives 1. In "on", "fadeIn", "wait" the fade ends with 1
// holder left and falls back to SHIELD_ON instead of SHIELD_OFF. While a fade runs, its state wins
// over on and off. The first string of each row becomes the test's name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldStateTest,
    ::testing::Values(
        ShieldCase{"OffOn", {"on"}, State::SHIELD_ON, true},
        ShieldCase{"OnOff", {"on", "off"}, State::SHIELD_OFF, false},
        ShieldCase{"OffOffStaysOff", {"off"}, State::SHIELD_OFF, false},
        ShieldCase{"OnOnStaysOn", {"on", "on"}, State::SHIELD_ON, true},
        ShieldCase{"FadeOutShows", {"fadeOut"}, State::SHIELD_FADE_OUT, true},
        ShieldCase{"FadeOutIgnoresOnOff", {"fadeOut", "on", "off"}, State::SHIELD_FADE_OUT, true},
        ShieldCase{"FadeOutEndsLoading", {"fadeOut", "wait"}, State::SCENE_LOADING, true},
        ShieldCase{"LoadingIgnoresOff", {"fadeOut", "wait", "off"}, State::SCENE_LOADING, true},
        ShieldCase{"FadeOutFromOn", {"on", "fadeOut"}, State::SHIELD_FADE_OUT, true},
        ShieldCase{"FadeOutZeroLoads", {"fadeOut0"}, State::SCENE_LOADING, false},
        ShieldCase{"FadeInShows", {"fadeIn"}, State::SHIELD_FADE_IN, true},
        ShieldCase{"FadeInIgnoresOnOff", {"fadeIn", "off", "on"}, State::SHIELD_FADE_IN, true},
        ShieldCase{"FadeInEndsOff", {"fadeIn", "wait"}, State::SHIELD_OFF, false},
        // Each ShieldOn is one holder; the shield comes down with the last
        // ShieldOff, and a fade that ends while one remains leaves it on.
        ShieldCase{"TwoHoldersOneOffStaysOn", {"on", "on", "off"}, State::SHIELD_ON, true},
        ShieldCase{"TwoHoldersTwoOffs", {"on", "on", "off", "off"}, State::SHIELD_OFF, false},
        ShieldCase{"StrayOffDoesNotOwe", {"off", "on"}, State::SHIELD_ON, true},
        ShieldCase{"FadeInFromOnKeepsTheHolder", {"on", "fadeIn", "wait"}, State::SHIELD_ON, true},
        ShieldCase{"FadeInFromOnThenOff", {"on", "fadeIn", "wait", "off"}, State::SHIELD_OFF, false},
        ShieldCase{"FadeInZeroKeepsTheHolder", {"on", "fadeIn0"}, State::SHIELD_ON, true},
        ShieldCase{"FadeInZeroOff", {"fadeIn0"}, State::SHIELD_OFF, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStackTest, FadesRunOnRealTimeWhileTheGameIsPaused) {
    RecordingController* main = OpenFirst("Main");
    ASSERT_NE(main, nullptr);
    RegisterScreen("Second");
    // Kept in a local so that the pause lasts for the whole change; the comparison of game time at
    // the end depends on it.
    engine::TimePause pause = engine::TimeScaleArbiter::HoldPause("test");
    Calls().clear();
    const double start = engine->RealTime();
    const double gameStart = engine->GameTime();
    // -1 stands for "not seen yet". The times are measured from the moment before Load, in real
    // seconds.
    double hiddenAt = -1, setUpAt = -1, shownAt = -1;
    SM::Manager::Load("Second");
    auto* fade = Host().sceneTransitionShield.Get();
    ASSERT_NE(fade, nullptr);
    // No frame has run since Load, so the fade image must be switched on by the call itself.
    EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
    for (int i = 0; i < 12; ++i) {
        // Only the calls added during this one frame are looked at, which dates each of them to
        // the frame it happened in, to within 0.05 s.
        const std::size_t before = Calls().size();
        Frames(1, kDt);
        for (std::size_t k = before; k < Calls().size(); ++k) {
            const double t = engine->RealTime() - start;
            if (Calls()[k] == "Main.OnHidden") hiddenAt = t;
            if (Calls()[k] == "Second.OnActive") setUpAt = t;
            if (Calls()[k] == "Second.OnShown") shownAt = t;
        }
        // True from the frame that hides the old screen until the one that sets up the new one. If
        // both fall in the same frame, the colour is not checked here.
        if (hiddenAt > 0 && setUpAt < 0) {
            // Covered: the fade image reached its covered colour.
            EXPECT_FLOAT_EQ(fade->m_Image->color.a, 1.f);
        }
    }
    // The fade-out takes three frames of 0.05 s, and the old screen hears OnHidden only when it is
    // complete.
    EXPECT_NEAR(hiddenAt, 0.15, 1e-6);
    ASSERT_GT(setUpAt, 0);
    // Measured from the set-up and not from the start, because the frames spent on loading between
    // the two fades are not fixed by this test.
    EXPECT_NEAR(shownAt - setUpAt, 0.15, 1e-6);
    EXPECT_EQ(engine->GameTime(), gameStart) << "the game stayed paused";
    EXPECT_FALSE(fade->GetGameObject().ActiveSelf()) << "the fade image goes away once uncovered";
    EXPECT_FLOAT_EQ(fade->m_Image->color.a, 0.f);
    EXPECT_EQ(Host().GetState(), State::SHIELD_OFF);
}

// Both fades drive the same image. The first one switches it off when it ends, so if its tween
// survived the second call, the image would vanish at 0.15 s in the middle of covering.
TEST_F(ScreenStackTest, FadeOutRightAfterFadeInIsNotSwitchedOffByTheOldTween) {
    OpenFirst("Main");
    SM::ManagerObject& host = Host();
    auto* fade = host.sceneTransitionShield.Get();
    host.FadeInScene();   // uncovering: its tween would end at 0.15 s
    Frames(1, kDt);
    host.FadeOutScene();  // covering again from 0.05 s
    Frames(2, kDt);       // past the old tween's end
    EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
    // Fourth frame, 0.20 s: the fade-out begun at 0.05 s has now had its full 0.15 s, so the image
    // is opaque and the host moves on to loading.
    Frames(1, kDt);
    EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fade->m_Image->color.a, 1.f);
    EXPECT_EQ(host.GetState(), State::SCENE_LOADING);
}

// --- back key ----------------------------------------------------------------

struct BackCase {
    // Each row picks a moment in a transition: arrange starts it, and framesAfter decides how far
    // it has run when the key goes down.
    const char* name;
    std::function<void()> arrange;  // brings the stack into the situation
    int framesAfter;                // frames stepped before the key goes down
};

class BackKeyIgnoredTest : public ScreenStackTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyIgnoredTest, IsNotPassedOn) {
    OpenFirst("Main");
    // One animation of 0.3 s takes six frames, which leaves room to press the key while the popup
    // is still showing or hiding. Both screens are registered for every row, though a row uses
    // just one of them.
    RegisterScreen("Popup", {.animations = 1, .animDuration = 0.3f});
    RegisterScreen("Second");
    GetParam().arrange();
    Frames(GetParam().framesAfter, kDt);
    // Drops the calls made while arranging, so that only what the key press causes is counted.
    Calls().clear();
    PressBack();
    Frames(10, kDt);  // a queued key would show up later
    EXPECT_EQ(std::count_if(Calls().begin(), Calls().end(),
                            [](const std::string& c) { return c.find("OnKeyBack") != std::string::npos; }),
              0);
}

// With frames of 0.05 s and fades of 0.15 s, one frame after Load is a third of the way through
// the fade-out, and four frames, 0.2 s, are past it. Two frames after Add are 0.1 s into the
// popup's 0.3 s animation. Changing the fade length, the frame step or the popup's duration moves
// these moments, so the frame counts have to change with them.
INSTANTIATE_TEST_SUITE_P(
    Situations, BackKeyIgnoredTest,
    ::testing::Values(BackCase{"WhileAddedScreenShows", [] { SM::Manager::Add("Popup"); }, 2},
                      BackCase{"WhileClosedScreenHides",
                               [] {
                                   SM::Manager::Add("Popup");
                                   // The lambda is outside the fixture and cannot use its Frames,
                                   // so it steps the engine directly. Ten frames, 0.5 s, let the
                                   // popup finish showing, so the key meets the closing and not
                                   // the opening.
                                   engine::Engine::Get().RunFrames(10, 0.05f);
                                   SM::Manager::Close(SM::Manager::TopController());
                               },
                               1},
                      BackCase{"DuringFadeOut", [] { SM::Manager::Load("Second"); }, 1},
                      BackCase{"DuringFadeIn", [] { SM::Manager::Load("Second"); }, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStackTest, BackKeyWithAnEmptyStackDoesNothing) {
    // No screen is opened here: the host object exists before the first one, and it is the host
    // that receives the key.
    ASSERT_NE(SM::Manager::Object(), nullptr);
    ASSERT_EQ(SM::Manager::TopController(), nullptr);
    PressBack();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

TEST_F(ScreenStackTest, BackKeyClosesTheTopScreenOnceItHasShown) {
    OpenFirst("Main");
    // The default duration of 0.2 s is four frames, so the ten frames after Add, and again after
    // the key press, see the animation through.
    RegisterScreen("Popup", {.animations = 1});
    SM::Manager::Add("Popup");
    Frames(10, kDt);
    ASSERT_EQ(Count("Popup.OnShown"), 1);
    PressBack();
    Frames(10, kDt);
    EXPECT_EQ(Count("Popup.OnKeyBack"), 1);
    EXPECT_EQ(Count("Main.OnKeyBack"), 0);
    EXPECT_EQ(Count("Popup.OnHidden"), 1);
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
    // Back on the main screen: it is asked, and Close refuses it.
    PressBack();
    // The key does reach the main screen now, once. Its controller tries to close itself, and the
    // refusal shows up as the log message and an unchanged top screen.
    EXPECT_EQ(Count("Main.OnKeyBack"), 1);
    EXPECT_TRUE(log.Contains("Only added scene can be closed."));
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
}

TEST_F(ScreenStackTest, OwnCameraSwitchesTheBackgroundCameraOffWhileItExists) {
    RegisterScreen("Second");
    OpenFirst("Main", {.ownCamera = true});
    engine::GameObject* bg = Host().BgCamera();
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->ActiveSelf());
    // Looked at before the Load below, since Find returns null once the scene of "Main" is gone.
    ASSERT_NE(Find("Main")->Camera(), nullptr);
    EXPECT_NE(Find("Main")->Camera()->GetComponent<SM::ActivateManagerCameraOnDestroy>(), nullptr);
    SM::Manager::Load("Second");
    Frames(10, kDt);
    EXPECT_TRUE(bg->ActiveSelf()) << "back on once the screen's scene is gone";
    EXPECT_FALSE(log.Contains("Controller does not have camera"));
}

// The host's cameras sit at the origin: drawing the level from there over the
// screen's own camera hid the game behind a view from inside the map.
TEST_F(ScreenStackTest, TheHostsCamerasDrawNoLevelObjects) {
    OpenFirst("Main");
    ASSERT_NE(Host().UICamera(), nullptr);
    // The mask has one bit per layer: 1u << 5 is 32, with only bit 5 set. The background camera's
    // mask of 0 has no bit set, so it draws no layer.
    EXPECT_EQ(Host().UICamera()->cullingMask, 1u << 5) << "the UI layer only";
    ASSERT_NE(Host().BgCamera(), nullptr);
    EXPECT_EQ(Host().BgCamera()->GetComponent<engine::render::Camera>()->cullingMask, 0u) << "the clear colour only";
}

}  // namespace

namespace {

// A screen whose builder put no controller in its scene: nothing would ever
// report it set up, so the stack must not wait for it with the shield up.
struct MissingControllerCase {
    const char* name;
    const char* request;  // "Load", "LoadAsync" or "Add"
    // GoogleTest finds this by argument-dependent lookup and prints the name in its messages;
    // without it the struct would be shown as raw bytes.
    friend void PrintTo(const MissingControllerCase& c, std::ostream* os) { *os << c.name; }
};

class MissingControllerTest : public ScreenStackTest, public ::testing::WithParamInterface<MissingControllerCase> {};

TEST_P(MissingControllerTest, TheShieldComesDownAndTheErrorNamesTheScene) {
    OpenFirst("Main");
    // The scene itself loads normally and has a root object, so the load does not fail; what it
    // lacks is a controller for the stack to activate.
    engine::SceneManager::RegisterScene("Bare", [](engine::Scene&) { engine::GameObject::Create("NoController"); });
    const std::string request = GetParam().request;
    if (request == "Load") SM::Manager::Load("Bare");
    else if (request == "LoadAsync") SM::Manager::LoadAsync("Bare");
    // Declared outside the branch because the callbacks hold references to them and run during the
    // frames below, after the if has ended.
    int shown = 0, hidden = 0;
    if (request == "Add") SM::Manager::Add("Bare", {}, [&] { ++shown; }, [&] { ++hidden; });
    Frames(20, kDt);
    // The caller of the Add hears that the screen is gone, once.
    EXPECT_EQ(shown, request == "Add" ? 1 : 0);
    // Load and LoadAsync are given no callbacks, so their counts stay 0. For Add both must be
    // exactly 1: 0 would leave the caller waiting, and 2 would tell it twice.
    EXPECT_EQ(hidden, request == "Add" ? 1 : 0);

    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(Host().GetState(), State::SHIELD_OFF);
    EXPECT_FALSE(SM::Manager::IsChangingMainScene());
    // The scene name is searched for in its quotes and only in Error lines, so a plain log line
    // that mentions the scene does not count.
    bool named = false;
    for (const auto& l : log.lines)
        named = named || (l.type == engine::LogType::Error && l.message.find("'Bare'") != std::string::npos);
    EXPECT_TRUE(named);

    // The stack works on: another screen opens over whatever is there.
    RegisterScreen("Next");
    // OnShown arriving once and the shield coming down again show that the failed request left no
    // pending change or shield holder behind to block this one.
    SM::Manager::Add("Next");
    Frames(10, kDt);
    EXPECT_EQ(Count("Next.OnShown"), 1);
    EXPECT_FALSE(Host().ShieldActive());
}

TEST_F(ScreenStackTest, ControllerBelowTheRootStillCountsAsTheScreen) {
    OpenFirst("Main");
    engine::SceneManager::RegisterScene("Nested", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject* child = engine::GameObject::Create("Screen", &root->GetTransform());
        child->AddComponent<RecordingController>()->name = "Nested";
    });
    SM::Manager::Add("Nested");
    Frames(10, kDt);
    EXPECT_EQ(Count("Nested.OnShown"), 1);
    // The fixture's Find looks only at components of root objects and would miss this controller,
    // so the test asks the stack for its top screen.
    ASSERT_NE(SM::Manager::TopController(), nullptr);
    EXPECT_EQ(SM::Manager::TopController()->SceneName(), "Nested");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// No name generator is given, so the tests are numbered 0 to 2 in this order, and the printed
// parameter tells which request a failure belongs to.
INSTANTIATE_TEST_SUITE_P(Requests, MissingControllerTest,
                         ::testing::Values(MissingControllerCase{"Load", "Load"},
                                           MissingControllerCase{"LoadAsync", "LoadAsync"},
                                           MissingControllerCase{"Add", "Add"}));

}  // namespace
