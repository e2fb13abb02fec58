// Loading overlays, the safe area and platform switches, the small UI
// behaviours and the debugging kit's sample scene.
#include "app/loading/ILoadingScreen.h"
#include "app/loading/LoadingScreen.h"
#include "app/util/ButtonClickFeedback.h"
#include "app/util/DebugSwitchExampleController.h"
#include "app/util/PlatformCheckSwitchActive.h"
#include "app/util/Rotate.h"
#include "app/util/ToggleActiveObject.h"
#include "game/app/AppShellFixture.h"

namespace {

using namespace appshell;
using Halvorin::Utils::ILoadingScreen;
using Halvorin::Utils::LoadingAnywhere;
using Halvorin::Utils::LoadingScreen;

// Checks the loading overlays, the safe-area resizer, the platform switch, a few small UI
// components and the debugging sample scene, each through its public effects after a counted
// number of frames. The loading tests go through the `LoadingAnywhere` service, which keeps one
// overlay per path and one current overlay, and they look at the cached overlay to see what the
// service did to it. The safe-area tests change the size, safe area or orientation and then run
// one frame, in which one resizer does the check for all of them. Much of the state is static, so
// the order of setup, frame and check matters throughout.
class LoadingTest : public AppShellTest {
protected:
    // The cast gives null both when nothing is cached under the path and when the cached overlay
    // is of another type.
    static LoadingScreen* Overlay(const std::string& path = "LoadingScreen") {
        return dynamic_cast<LoadingScreen*>(LoadingAnywhere::GetCachedLoadingScreen(path));
    }
};

TEST_F(LoadingTest, ShowCachesOneOverlayAndDefaultMinimumHidesOnTheFirstFrame) {
    int shown = 0, hidden = 0;
    // The callback has run by the time `Show` returns; no frame is needed.
    LoadingAnywhere::Show("LoadingScreen", [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(LoadingAnywhere::Loading());
    LoadingScreen* o = Overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(o->GetGameObject()->GetScene()->IsPersistent());
    // Progress set on the overlay has to reach its bar as well, so both are read back.
    o->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(o->GetProgress(), 0.4f);
    EXPECT_FLOAT_EQ(o->loadingBar->Value(), 0.4f);

    // 0.15 s pass first, so that the timer found at zero below shows a restart and not just a
    // fresh overlay.
    Frames(3, kDt);
    LoadingAnywhere::Show();  // again: the same instance, its timer starts over
    EXPECT_EQ(Overlay(), o);
    EXPECT_FLOAT_EQ(o->timerLoad, 0.f);

    // The empty path stands for the current overlay. `Loading` turns false within the call, and
    // without a minimum time the overlay is switched off in it too.
    LoadingAnywhere::Hide({}, [&] { ++hidden; });
    EXPECT_FALSE(LoadingAnywhere::Loading());
    EXPECT_EQ(hidden, 1);  // no minimum: the hide routine ends in its first step
    EXPECT_FALSE(o->GetGameObject()->ActiveSelf());

    // Already hidden: the callback runs at once.
    o->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 2);
}

TEST_F(LoadingTest, TheMinimumTimeRunsOnRealTimeSoAPausedGameStillHides) {
    LoadingAnywhere::SetMinimumLoadTime(0.5f);
    // Kept in a variable to the end of the test, so all the frames below run with the game paused.
    // A timer on game time would never reach the minimum, and the overlay would stay up.
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    LoadingAnywhere::Show();
    int hidden = 0;
    LoadingAnywhere::Hide({}, [&] { ++hidden; });
    Frames(8, kDt);  // 0.4 s
    EXPECT_EQ(hidden, 0);
    // Eleven frames make 0.55 s. Ten would land right on the 0.5 s limit, where rounding could
    // decide the result.
    Frames(3, kDt);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Overlay()->GetGameObject()->ActiveSelf());

    // The overlay's own minimum wins over the service's.
    Overlay()->minimumLoadingTime = 0.f;
    LoadingAnywhere::Show();
    LoadingAnywhere::Hide();
    Frames(1, kDt);
    EXPECT_FALSE(Overlay()->GetGameObject()->ActiveSelf());
}

// A Show while a hide waits out the minimum time calls that hide off (the
// overlay stays up for the new show) and answers its caller at once; a later
// Hide hides again and answers only its own caller.
TEST_F(LoadingTest, AShowDuringAPendingHideAnswersThatHideAndStaysUp) {
    LoadingAnywhere::SetMinimumLoadTime(0.5f);
    LoadingAnywhere::Show();
    std::vector<std::string> calls;
    LoadingAnywhere::Hide({}, [&] { calls.push_back("first hidden"); });
    // 0.1 s of the 0.5 s minimum, so the hide is still waiting when the second `Show` comes.
    Frames(2, kDt);
    EXPECT_TRUE(calls.empty());
    LoadingAnywhere::Show("LoadingScreen", [&] { calls.push_back("shown again"); });
    // The order matters: the caller of the cancelled hide is answered before the new show reports
    // back.
    EXPECT_EQ(calls, (std::vector<std::string>{"first hidden", "shown again"}));
    Frames(20, kDt);  // 1 s: the called-off hide does not take the overlay away
    EXPECT_TRUE(Overlay()->GetGameObject()->ActiveSelf());

    LoadingAnywhere::Hide({}, [&] { calls.push_back("second hidden"); });
    Frames(1, kDt);  // the second show is older than the minimum time
    // Comparing the whole list also shows that the first hide's callback did not run a second
    // time.
    EXPECT_EQ(calls, (std::vector<std::string>{"first hidden", "shown again", "second hidden"}));
    EXPECT_FALSE(Overlay()->GetGameObject()->ActiveSelf());
}

TEST_F(LoadingTest, HidingByPathClearsOnlyThatOverlaysState) {
    // A second overlay under its own path, with nothing but the component: the cases below need no
    // bar or other parts.
    engine::Resources::RegisterTemplate("OtherLoading", [](engine::GameObject& root) {
        root.AddComponent<LoadingScreen>();
    });
    LoadingAnywhere::Show("LoadingScreen");
    LoadingAnywhere::Show("OtherLoading");
    // The overlay shown last becomes the current one, and the earlier one stays cached under its
    // path.
    EXPECT_EQ(LoadingAnywhere::CurrentLoadingScreen(), LoadingAnywhere::GetCachedLoadingScreen("OtherLoading"));

    int hidden = 0;
    // The hidden overlay is not the current one, so the service must still count as loading
    // afterwards.
    LoadingAnywhere::Hide("LoadingScreen", [&] { ++hidden; });  // not the current one
    Frames(1, kDt);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(LoadingAnywhere::Loading());
    EXPECT_EQ(LoadingAnywhere::CurrentLoadingScreen(), LoadingAnywhere::GetCachedLoadingScreen("OtherLoading"));

    // An unknown path: a warning, the callback, nothing else changes.
    LoadingAnywhere::Hide("NeverShown", [&] { ++hidden; });
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(log.Contains("cachedLoadingScreens does not contain key 'NeverShown'."));
    EXPECT_TRUE(LoadingAnywhere::Loading());

    // This one is the current overlay, so the loading state ends within the call.
    LoadingAnywhere::Hide("OtherLoading");
    EXPECT_FALSE(LoadingAnywhere::Loading());
    Frames(1, kDt);
    // With nothing showing, an empty path has no overlay to act on. The caller is answered all the
    // same, which brings the count to 3: one for each `Hide` that was given a callback.
    LoadingAnywhere::Hide({}, [&] { ++hidden; });
    EXPECT_EQ(hidden, 3);
    EXPECT_TRUE(log.Contains("Hide failed. No loading screen is showing."));
}

TEST_F(LoadingTest, AMissingTemplateDoesNotHoldTheCallerUp) {
    int shown = 0;
    // A caller that waits for the callback would hang if a failed load swallowed it. So it runs,
    // one error is logged and the service does not stay in the loading state.
    LoadingAnywhere::Show("NoSuchOverlay", [&] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(LoadingAnywhere::Loading());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// ---------------------------------------------------------------------------
// Safe area.

class SafeAreaTest : public AppShellTest {
protected:
    // Puts a fake device and a known size of 540 x 960 in place, so the expected anchors are plain
    // fractions of these numbers. The safe area is cleared so that each test starts with the full
    // screen.
    void SetUp() override {
        AppShellTest::SetUp();
        device = std::make_shared<fakes::FakeDevice>();
        device->width = 540;
        device->height = 960;
        Platform::InstallDevice(device);
        engine::Screen::SetSize(540, 960);
        engine::Screen::ClearSafeArea();
    }
    // The safe area is static engine state and would otherwise carry over into the next test.
    void TearDown() override {
        engine::Screen::ClearSafeArea();
        AppShellTest::TearDown();
    }
    // Builds a canvas with a resizer and returns the panel that gets fitted, not the canvas. Tests
    // read the anchors from the panel and reach the canvas object through its parent.
    engine::ui::RectTransform* MakeCanvas(const std::string& name) {
        auto* canvas = engine::ui::CreateCanvas(name, 0);
        engine::Engine::ConstructionScope scope;
        auto* panel = engine::ui::CreateNode("SafePanel", &canvas->GetTransform());
        auto* r = canvas->GetGameObject().AddComponent<Halvorin::CanvasSafeAreaResizer>();
        r->Reset();
        return panel;
    }
    std::shared_ptr<fakes::FakeDevice> device;
};

TEST_F(SafeAreaTest, FullScreenGivesFullAnchorsAndAChangeReachesEveryCanvasInOneFrame) {
    auto* a = MakeCanvas("A");
    auto* b = MakeCanvas("B");
    EXPECT_EQ(a->AnchorMin(), engine::Vec2(0.f));
    EXPECT_EQ(a->AnchorMax(), engine::Vec2(1.f));
    int changed = 0;
    Halvorin::CanvasSafeAreaResizer::OnResolutionOrOrientationChanged.Add([&] { ++changed; });

    // The rectangle is x, y, width, height, measured from the bottom. The lower anchor is 48 / 960
    // = 0.05 and the upper one (48 + 864) / 960 = 0.95.
    engine::Screen::SetSafeArea({0.f, 48.f, 540.f, 864.f});  // a notch of 48 px at the top and a bar at the bottom
    Frames(1, kDt);
    for (auto* p : {a, b}) {
        EXPECT_NEAR(p->AnchorMin().y, 48.f / 960.f, 1e-6f);
        EXPECT_NEAR(p->AnchorMax().y, 912.f / 960.f, 1e-6f);
        EXPECT_EQ(p->AnchorMin().x, 0.f);
        EXPECT_EQ(p->AnchorMax().x, 1.f);
    }
    // A new safe area at an unchanged size and orientation moves the anchors but does not raise
    // the event.
    EXPECT_EQ(changed, 0);

    // A resize alone raises the event; the anchors follow only a safe-area change.
    engine::Vec2 before = a->AnchorMin();
    engine::Screen::SetSize(600, 960);
    // The same rectangle is set again after the resize, so the width, from 540 to 600, is the only
    // thing that differs in this frame.
    engine::Screen::SetSafeArea({0.f, 48.f, 540.f, 864.f});
    Frames(1, kDt);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(a->AnchorMin(), before);
}

TEST_F(SafeAreaTest, RotationOnAPhoneRaisesTheEventAndAMinimisedWindowKeepsTheAnchors) {
    auto* a = MakeCanvas("A");
    int changed = 0;
    Halvorin::CanvasSafeAreaResizer::OnResolutionOrOrientationChanged.Add([&] { ++changed; });
    // Only the orientation changes here; size and safe area stay as they were, so the event must
    // come from the orientation alone.
    device->orientation = engine::platform::ScreenOrientation::LandscapeLeft;
    Frames(1, kDt);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(a->AnchorMax(), engine::Vec2(1.f));

    engine::Screen::SetSafeArea({0.f, 48.f, 540.f, 864.f});
    Frames(1, kDt);
    const auto min = a->AnchorMin(), max = a->AnchorMax();
    // A size of zero would make the anchors a division by zero, 0 / 0, which is not a number. The
    // last good anchors have to survive it.
    engine::Screen::SetSize(0, 0);
    engine::Screen::SetSafeArea({0.f, 0.f, 0.f, 0.f});
    Frames(1, kDt);
    EXPECT_EQ(a->AnchorMin(), min);
    EXPECT_EQ(a->AnchorMax(), max);
    EXPECT_TRUE(std::isfinite(a->AnchorMax().y));
}

TEST_F(SafeAreaTest, TheCheckPassesToTheNextResizerWhenTheFirstGoes) {
    auto* a = MakeCanvas("A");
    auto* b = MakeCanvas("B");
    // The panel's parent is the canvas that carries the resizer, so this removes the resizer that
    // was created first.
    engine::Destroy(a->GetTransform().Parent()->GetGameObject());
    Frames(1, kDt);
    // The destroyed resizer must have left the shared list; the remaining one then has to notice
    // the change below.
    ASSERT_EQ(Halvorin::CanvasSafeAreaResizer::helpers.size(), 1u);
    engine::Screen::SetSafeArea({0.f, 100.f, 540.f, 860.f});
    Frames(1, kDt);
    EXPECT_NEAR(b->AnchorMin().y, 100.f / 960.f, 1e-6f);
}

TEST_F(SafeAreaTest, TheCheckPassesOnWhileTheFirstResizersCanvasIsSwitchedOff) {
    auto* a = MakeCanvas("A");
    auto* b = MakeCanvas("B");
    engine::GameObject* first = a->GetTransform().Parent()->GetGameObject();
    // Unlike after a destroy, the first resizer still exists here but gets no frames, so the other
    // one has to do the check for both.
    first->SetActive(false);
    engine::Screen::SetSafeArea({0.f, 100.f, 540.f, 860.f});
    Frames(1, kDt);
    EXPECT_NEAR(b->AnchorMin().y, 100.f / 960.f, 1e-6f);
    EXPECT_NEAR(a->AnchorMin().y, 100.f / 960.f, 1e-6f) << "the switched-off canvas is fitted as well";
    // Back on, it is the checker again.
    first->SetActive(true);
    engine::Screen::SetSafeArea({0.f, 40.f, 540.f, 900.f});
    Frames(1, kDt);
    EXPECT_NEAR(b->AnchorMin().y, 40.f / 960.f, 1e-6f);
}

TEST_F(SafeAreaTest, PlatformSwitch) {
    using Halvorin::Utils::PlatformCheckSwitchActive;
    using engine::platform::RuntimePlatform;
    // The list is filled in after the component was added, so it takes effect only later; one
    // frame runs before the results are read.
    auto make = [](std::vector<RuntimePlatform> platforms) {
        auto* go = engine::GameObject::Create("Switch");
        go->AddComponent<PlatformCheckSwitchActive>()->deactivePlatforms = std::move(platforms);
        return go;
    };
    auto* none = make({});
    auto* ios = make({RuntimePlatform::IOS});
    auto* android = make({RuntimePlatform::IOS, RuntimePlatform::Android});
    Frames(1, kDt);
    EXPECT_TRUE(none->ActiveSelf());
    EXPECT_TRUE(ios->ActiveSelf());
    // Only the list that holds Android hides its object: the fixture's platform counts as Android.
    // An empty list, or one with other platforms only, leaves the object on.
    EXPECT_FALSE(android->ActiveSelf());
    EXPECT_FALSE(android->GetComponent<PlatformCheckSwitchActive>()->active);
}

// ---------------------------------------------------------------------------
// Small UI behaviours.

class UiBehaviourTest : public AppShellTest {};

TEST_F(UiBehaviourTest, ClickFeedbackPlaysOnEachClick) {
    auto* canvas = engine::ui::CreateCanvas("Canvas", 0);
    auto* button = engine::ui::CreateButton(&canvas->GetTransform(), "Button", "Play");
    button->GetGameObject().AddComponent<Halvorin::ButtonClickFeedback>();
    Frames(1, kDt);
    Tap(*button);
    Tap(*button);
    // Two taps, two sounds: the feedback has to stay connected after the first click.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiBehaviourTest, RotateUsesGameTime) {
    auto* go = engine::GameObject::Create("Spinner");
    auto* r = go->AddComponent<Halvorin::Rotate>();
    r->eulerAngles = {0.f, 0.f, 90.f};
    r->speed = 2.f;
    // 90 degrees times a speed of 2 is 180 degrees per second, so 0.5 s turns it by 90.
    Frames(5, 0.1f);  // 0.5 s x 180 degrees per second
    EXPECT_NEAR(go->GetTransform().LocalEulerAngles().z, 90.f, 1e-3f);
    // Real time goes on in the next five frames but game time does not, so the angle must stay
    // where it is.
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    Frames(5, 0.1f);
    EXPECT_NEAR(go->GetTransform().LocalEulerAngles().z, 90.f, 1e-3f);
}

TEST_F(UiBehaviourTest, ToggleShowsOneOfTwoObjectsBeforeTheFirstFrame) {
    auto* canvas = engine::ui::CreateCanvas("Canvas", 0);
    auto* on = engine::GameObject::Create("On");
    auto* off = engine::GameObject::Create("Off");
    engine::ui::Toggle* toggle = nullptr;
    Halvorin::ToggleActiveObject* tao = nullptr;
    {
        // The toggle's state and both objects are set before the scope ends. The component acts on
        // them when it ends, so the right object is showing before any frame has run.
        engine::Engine::ConstructionScope scope;
        toggle = engine::ui::CreateToggle(&canvas->GetTransform(), "Toggle", "Music");
        toggle->SetIsOnWithoutNotify(true);
        tao = toggle->GetGameObject().AddComponent<Halvorin::ToggleActiveObject>();
        tao->onObject = on;
        tao->offObject = off;
    }
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    Frames(1, kDt);
    Tap(*toggle);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // Goes through to the toggle itself, whose own flag is read back.
    tao->SetInteractable(false);
    EXPECT_FALSE(toggle->interactable);
}

// ---------------------------------------------------------------------------
// The debugging kit's sample scene.

TEST_F(UiBehaviourTest, DebugSwitchExampleScene) {
    using Halvorin::Utils::DebugManager;
    engine::Application::SetDevBuildOverride(true);
    // Set before the scene loads, so the log files it starts go into this test's own data folder.
    Halvorin::Utils::ErrorLogger::SetFolder(dataDir + "/logs");
    engine::SceneManager::LoadScene(Halvorin::Utils::DebugSwitchExampleController::kSceneName);
    Frames(2, kDt);
    auto* c = engine::FindObjectOfType<Halvorin::Utils::DebugSwitchExampleController>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(Halvorin::Utils::ErrorLogger::IsFileLogging());
    engine::GameObject* debugOnly = engine::GameObject::Find("DebugModeOnly");
    EXPECT_EQ(debugOnly, nullptr);  // hidden until the debug mode is on

    // Turning the mode on loads the scene anew. The controller found above goes with the old
    // scene, so it must not be used after the frames below.
    c->OnToggleDebugMode();
    EXPECT_TRUE(DebugManager::DebugModeActive());
    Frames(2, kDt);  // reloaded
    auto* toast = engine::FindObjectOfType<Halvorin::Utils::ToastMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text->GetText(), "DebugModeActive: True");
    EXPECT_NE(engine::GameObject::Find("DebugModeOnly"), nullptr);

    // Looked up again, because the reload made a new controller.
    auto* again = engine::FindObjectOfType<Halvorin::Utils::DebugSwitchExampleController>();
    ASSERT_NE(again, nullptr);
    again->OnTestError();
    EXPECT_TRUE(log.Contains("Test"));
}

}  // namespace
