// The desktop ad SDK's window: a player can see and close what it shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/AdPlaceholderView.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"

namespace engine::platform {
namespace {

// Drives a stepped ad mediation and the view attached to it by hand. Advance moves the mediation's
// clock, Frame lets the view catch up, TapOn sends pointer input through the UI and Take returns
// the recorded events. The tests look at the view's objects only after a Frame, because a change
// in the mediation has to reach them first.
class AdPlaceholderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(LogType::Error);
        // Fixed before the engine and the UI exist, so that layouts and tap positions start from
        // one known size.
        Screen::SetSize(540, 960);
        engine_ = std::make_unique<Engine>();
        ui_ = &ui::UISystem::Install();
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.scenario.initDelay = 0;
        o.scenario.defaults.fillRate = 1;
        // Equal minimum and maximum latency leave nothing to chance: an ad loaded now is ready
        // after Advance(0.2).
        o.scenario.defaults.latencyMin = o.scenario.defaults.latencyMax = 0.2;
        // Gives the "Close in 3 s" text and is long over after the Advance(10) in the interstitial
        // test.
        o.scenario.defaults.adLength = 3;
        sdk_ = std::make_shared<DesktopAdMediation>(std::move(o));
        Platform::InstallAdMediation(sdk_);
        // The three kinds go into one list in order of delivery, so comparing it with a single
        // expected event also shows that neither of the other two came.
        for (AdEvent e : {AdEvent::Displayed, AdEvent::Clicked, AdEvent::Hidden})
            sdk_->Subscribe(AdKind::Interstitial, e, [this](const AdEventArgs& a) { events_.push_back(a.event); });
        sdk_->Subscribe(AdKind::Banner, AdEvent::Clicked, [this](const AdEventArgs& a) { events_.push_back(a.event); });
        sdk_->Initialize();
        sdk_->Advance(0);
        view_ = AdPlaceholderView::Attach();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use view_
        // without checking it.
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        // The engine goes down first, while the mediation is still installed, and the platform
        // services are reset after it.
        engine_.reset();
        Platform::ResetAll();
    }
    void Frame() { engine_->Step(1.f / 60.f); }
    // Finds an object below the view by its slash-separated path, or returns null when there is
    // none.
    GameObject* Child(const std::string& path) {
        Transform* t = view_->GetGameObject().GetTransform().Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    void TapOn(const std::string& path) {
        // The layout has to be current before the bounds are read, or the tap could land where the
        // element used to be.
        ui_->UpdateLayout();
        auto* rt = Child(path)->GetComponent<ui::RectTransform>();
        // The bounds are in canvas pixels while the pointer events take window coordinates.
        const Vec2 p = ui::CanvasPixelToWindow(rt->PixelBounds().Center());
        ui_->Events().PointerDown(p);
        ui_->Events().PointerUp(p);
    }
    std::vector<AdEvent> Take() {
        // Moves no time, but delivers the events that are still waiting.
        sdk_->Advance(0);
        auto out = events_;
        // Emptied after the copy, so each call reports only what came since the last one.
        events_.clear();
        return out;
    }

    std::unique_ptr<Engine> engine_;
    ui::UISystem* ui_ = nullptr;
    std::shared_ptr<DesktopAdMediation> sdk_;
    AdPlaceholderView* view_ = nullptr;
    std::vector<AdEvent> events_;  // delivered on Advance's thread, read after it joined
};

TEST_F(AdPlaceholderViewTest, AShownAdClosesOnlyThroughItsButtonOnceTheCountDownRanOut) {
    sdk_->Load(AdKind::Interstitial, "inter");
    sdk_->Advance(0.2);
    sdk_->Show(AdKind::Interstitial, "inter", "300");
    EXPECT_EQ(Take(), std::vector<AdEvent>{AdEvent::Displayed});
    Frame();
    ASSERT_TRUE(Child("FullScreenAd")->ActiveInHierarchy());
    auto* countdown = Child("FullScreenAd/Countdown")->GetComponent<ui::Text>();
    EXPECT_EQ(countdown->GetText(), "Close in 3 s");

    // Tapped before any time has passed, while the count-down still stands at 3, so this tap must
    // not lead to a Hidden event.
    TapOn("FullScreenAd/Close");
    sdk_->Advance(10);  // a window leaves closing to the player
    EXPECT_TRUE(Take().empty()) << "the close button waits for the count-down";
    Frame();
    EXPECT_EQ(countdown->GetText(), "You can close the ad");

    TapOn("FullScreenAd/Creative");
    EXPECT_EQ(Take(), std::vector<AdEvent>{AdEvent::Clicked}) << "a tap on the ad is a click";
    TapOn("FullScreenAd/Close");
    EXPECT_EQ(Take(), std::vector<AdEvent>{AdEvent::Hidden});
    // The Hidden event is already out, but the panel is checked only once the view has had a
    // frame.
    Frame();
    EXPECT_FALSE(Child("FullScreenAd")->ActiveInHierarchy());
}

TEST_F(AdPlaceholderViewTest, AShownBannerIsAStripAtItsFrameAndATapIsAClick) {
    sdk_->CreateBanner("strip", BannerAnchor::BottomCenter);
    sdk_->Advance(0.2);
    Frame();
    EXPECT_FALSE(Child("Banner0")->ActiveInHierarchy()) << "created but not shown";
    sdk_->ShowBanner("strip");
    Frame();
    ASSERT_TRUE(Child("Banner0")->ActiveInHierarchy());
    ui_->UpdateLayout();
    const BannerLayout want = sdk_->GetBannerLayout("strip");
    const ui::Rect got = Child("Banner0")->GetComponent<ui::RectTransform>()->PixelBounds();
    // Half a pixel of tolerance absorbs rounding between the banner's layout and the canvas.
    EXPECT_NEAR(got.width, want.width, 0.5f);
    EXPECT_NEAR(got.height, want.height, 0.5f);
    EXPECT_NEAR(got.y, 0.f, 0.5f) << "canvas pixels start at the bottom";
    TapOn("Banner0");
    EXPECT_EQ(Take(), std::vector<AdEvent>{AdEvent::Clicked});
    sdk_->HideBanner("strip");
    Frame();
    EXPECT_FALSE(Child("Banner0")->ActiveInHierarchy());
}

TEST_F(AdPlaceholderViewTest, TheDebuggerListsUnitsAndEventsAndCloses) {
    sdk_->Load(AdKind::Rewarded, "reward-unit");
    sdk_->Advance(0.2);
    sdk_->ShowMediationDebugger();
    Frame();
    ASSERT_TRUE(Child("MediationDebugger")->ActiveInHierarchy());
    const std::string text = Child("MediationDebugger/Lines")->GetComponent<ui::Text>()->GetText();
    // The first text is the unit's entry with its state, the second the logged load event; both
    // must be in the same text.
    EXPECT_NE(text.find("rewarded  reward-unit: ready"), std::string::npos) << text;
    EXPECT_NE(text.find("rewarded loaded reward-unit"), std::string::npos) << text;
    TapOn("MediationDebugger/Close");
    Frame();
    EXPECT_FALSE(Child("MediationDebugger")->ActiveInHierarchy());
}

}  // namespace
}  // namespace engine::platform

namespace engine::platform {
namespace {

TEST_F(AdPlaceholderViewTest, TheConsentFormWaitsForThePlayersChoiceAndAnswersOnce) {
    int answers = 0;
    // Starts as true, so the false expected below can only come from the callback; declining is an
    // answer, not an error.
    bool failed = true;
    sdk_->ShowConsentFlowForExistingUser([&](const std::optional<AdError>& e) {
        ++answers;
        failed = e.has_value();
    });
    sdk_->Advance(5);
    Frame();
    ASSERT_TRUE(Child("ConsentForm")->ActiveInHierarchy());
    EXPECT_EQ(answers, 0) << "with a window the form waits for the player";
    TapOn("ConsentForm/Form/Decline");
    // The tap alone is not enough: the answer is counted after the mediation has been advanced.
    sdk_->Advance(0);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(failed);
    Frame();
    EXPECT_FALSE(Child("ConsentForm")->ActiveInHierarchy());
    EXPECT_FALSE(sdk_->PressConsentChoice(true)) << "no form left to answer";
    // Gives a second answer time to turn up, so the count of 1 below means the callback ran once.
    sdk_->Advance(1);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace engine::platform
