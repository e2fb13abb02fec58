// The start-up, rating and settings screens over the real screen stack, the
// game data and the analytics test double: the start-up timeline, one rating
// per answer and its store links, and the settings switches and pause.
#include <charconv>

#include "app/screens/AppShellScreens.h"
#include "app/screens/InternetChecker.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/level/gameplay/GameplayFixture.h"
#include "ads/facade/OrvanAdsManager.h"
#include "level/shell/MainController.h"
#include "level/shell/RatingController.h"
#include "level/shell/SettingController.h"
#include "level/shell/ShellScreens.h"
#include "services/tracking/AppSession.h"

namespace gameplaytest {
namespace {

using SM::MainController;
using SM::RatingController;
using SM::SettingController;
using Response = RatingController::Response;

// Adds a recording URL opener, the UI system and the shell screens to the gameplay fixture, so
// that start-up, rating and settings run with a real game behind them.
class ShellTest : public GameplayTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the platform; an opener installed before that
        // would be lost.
        GameplayTest::SetUp();
        urls = std::make_shared<pt::FakeUrlOpener>();
        engine::platform::Platform::InstallUrlOpener(urls);
        ui = &engine::ui::UISystem::Install();
        Halvorin::RegisterAppShellScreens();
        SM::RegisterShellScreens();
        // No ad layer unless a test brings its own (templates outlive a test).
        engine::Resources::RegisterTemplate(OrvanGames::OrvanAdsManager::API::OrvanAdsManager::resourcePath,
                                            [](engine::GameObject&) {});
    }
    void TearDown() override {
        // The base destroys the engine's objects first, and the ad layer's own static state is
        // cleared once none of them can call it.
        GameplayTest::TearDown();
        OrvanGames::OrvanAdsManager::API::OrvanAdsManager::ResetForTests();
    }
    /// Opens a start-up screen as the first screen; its controller once it runs.
    MainController* OpenMain(const std::string& name) {
        SM::Manager::Load(name);
        // Looks for at most 20 frames, 1 s, and stops at the first one with a controller, so tests
        // that time the start-up begin counting close to its start. Null if none came up.
        for (int i = 0; i < 20 && !Screen<MainController>(); ++i) Frames(1, kDt);
        return Screen<MainController>();
    }
    // Goes through pointer events instead of raising the click, with a frame after each, so press
    // and release are handled as from a real finger.
    void Tap(engine::ui::Selectable& control) {
        const engine::Vec2 c = Centre(control);
        ui->Events().PointerDown(c);
        Frames(1, kDt);
        ui->Events().PointerUp(c);
        Frames(1, kDt);
    }
    engine::Vec2 Centre(engine::Component& c) {
        // Layout is brought up to date first, since a control that was just created or shown may
        // not have its bounds yet. The control needs a RectTransform, and its centre is converted
        // because pointer events take window coordinates.
        ui->UpdateLayout();
        auto* rt = c.GetGameObject().GetComponent<engine::ui::RectTransform>();
        return engine::ui::CanvasPixelToWindow(rt->PixelBounds().Center());
    }
    /// Opens the rating screen over a level and lets its show end.
    RatingController* OpenRating(std::any payload = {}) {
        // The rating screen is added on top of a level, so without gameplay there is nothing to
        // open it over and the result is null.
        if (!OpenGameplay()) return nullptr;
        SM::Manager::Add(RatingController::RATING_SCENE_NAME, std::move(payload));
        Run(0.5f);
        return Screen<RatingController>();
    }
    void Rate(RatingController& r, float stars) {
        // Moves the slider silently to a different value, so that the next line is a real change.
        // For 1 star it starts from 2, for others from 1; setting a value it already had might
        // raise nothing.
        r.rateSlider->SetValueWithoutNotify(stars == 1.f ? 2.f : 1.f);
        r.rateSlider->SetValue(stars);
        Frames(1, kDt);  // not pressed: the value counts as let go
    }
    std::shared_ptr<pt::FakeUrlOpener> urls;
    engine::ui::UISystem* ui = nullptr;
};

// ---- rating ----

TEST(RatingNames, TheEventNameUsesTheValuesDefaultText) {
    struct Case {
        float value;
        const char* name;
    } cases[] = {{5.f, "Rate_Rated_5"}, {3.f, "Rate_Rated_3"}, {1.f, "Rate_Rated_1"}, {4.5f, "Rate_Rated_4.5"}};
    // Whole values carry no decimal part, so 5 gives Rate_Rated_5 and not Rate_Rated_5.0, while a
    // half keeps its fraction.
    for (const auto& c : cases) EXPECT_EQ(RatingController::RatedEventName(c.value), c.name) << c.value;
}

TEST(RatingStars, StarIIsLitExactlyWhenIAtMostVMinusOne) {
    // Stars count from 0: a value of 3 lights stars 0, 1 and 2, and a value of 0 lights none.
    for (int v = 0; v <= 5; ++v)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(SM::RateSlider::StarOn(i, static_cast<float>(v)), i < v) << v << "," << i;
    // 3.9 counts as 3, so star 2 is lit and star 3 is not. Rounding to 4 would light star 3 as
    // well.
    EXPECT_TRUE(SM::RateSlider::StarOn(2, 3.9f));  // truncated, not rounded
    EXPECT_FALSE(SM::RateSlider::StarOn(3, 3.9f));
}

TEST_F(ShellTest, ThreeStarsAreRatedAndClosedWithoutAStoreLink) {
    RatingController* r = OpenRating();
    ASSERT_NE(r, nullptr);
    Rate(*r, 3.f);
    // Long enough for a late link to show up as well: with five stars the second link has come
    // about 1.2 s after the rating.
    Run(1.5f);
    EXPECT_EQ(EventsNamed("Rate_Rated_3").size(), 1u);
    EXPECT_EQ(RatingController::GetResponse(), Response::Rated);
    EXPECT_TRUE(RatingController::HasReviewed());
    EXPECT_EQ(Screen<RatingController>(), nullptr);
    EXPECT_TRUE(urls->Requested().empty());
}

TEST_F(ShellTest, FiveStarsOpenTheStoreAppThenItsWebPageAfterTheScreenWent) {
    RatingController* r = OpenRating();
    ASSERT_NE(r, nullptr);
    Rate(*r, 5.f);
    // The store app is asked for as soon as the rating counts, before the screen has closed.
    ASSERT_EQ(urls->Requested().size(), 1u);
    // rfind with position 0 tests for a prefix: it can match at the very start and nowhere else.
    EXPECT_EQ(urls->Requested()[0].rfind("market://details?id=", 0), 0u);
    Run(0.7f);
    EXPECT_EQ(Screen<RatingController>(), nullptr);  // closed and unloaded before the fallback
    // The web page is requested after its screen has been destroyed, so the wait for it must not
    // depend on the rating screen staying alive.
    Run(0.5f);
    ASSERT_EQ(urls->Requested().size(), 2u);
    EXPECT_NE(urls->Requested()[1].find("/store/apps/details?id="), std::string::npos);
    EXPECT_EQ(urls->Requested()[1].rfind("https://", 0), 0u);
    EXPECT_EQ(EventsNamed("Rate_Rated_5").size(), 1u);
}

TEST_F(ShellTest, NoWebPageWhenTheStoreAppTookThePlayerAway) {
    RatingController* r = OpenRating();
    ASSERT_NE(r, nullptr);
    Rate(*r, 4.f);
    // Losing focus and getting it back is how the game can tell that the store app opened. The web
    // page is then not needed, and the one request stays the only one after 1.5 s.
    engine->SendApplicationFocus(false);
    Frames(2, kDt);
    engine->SendApplicationFocus(true);
    Run(1.5f);
    EXPECT_EQ(urls->Requested().size(), 1u);
    EXPECT_EQ(EventsNamed("Rate_Rated_4").size(), 1u);
}

TEST_F(ShellTest, NotNowShowsAfterASecondAndStopsThePrompt) {
    RatingController* r = OpenRating();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->notNowBtn);
    // OpenRating has already run 0.5 s, so the button is still within its hidden first second; 1.1
    // s more takes it past that.
    EXPECT_FALSE(r->notNowBtn->GetGameObject().ActiveSelf());
    Run(1.1f);
    ASSERT_TRUE(r->notNowBtn->GetGameObject().ActiveSelf());
    Tap(*r->notNowBtn);
    Run(0.6f);
    // Refusing ends the prompts without counting as a review, so CanShowReview and HasReviewed are
    // both false afterwards.
    EXPECT_EQ(RatingController::GetResponse(), Response::DontShowAgain);
    EXPECT_FALSE(RatingController::CanShowReview());
    EXPECT_FALSE(RatingController::HasReviewed());
    EXPECT_EQ(Screen<RatingController>(), nullptr);
    EXPECT_TRUE(urls->Requested().empty());
}

TEST_F(ShellTest, APayloadBecomesTheThankYouOrRunsItsOkAfterNotNow) {
    auto payload = std::make_shared<SM::PopupData>(SM::PopupType::OK, "Thanks!");
    RatingController* r = OpenRating(payload);
    ASSERT_NE(r, nullptr);
    // Two stars open no store page, so the payload's popup is what follows the rating.
    Rate(*r, 2.f);
    Run(1.f);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Popup").IsValid());

    int ok = 0;
    // The first half left the response at Rated; it is cleared so that the second screen starts
    // like an unanswered one.
    RatingController::SetResponse(Response::NotSet);
    auto second = std::make_shared<SM::PopupData>(SM::PopupType::OK, "Thanks!", [&] { ++ok; });
    SM::Manager::Add(RatingController::RATING_SCENE_NAME, second);
    // Gives the second screen time to appear and its first second to pass before it is refused.
    Run(1.6f);
    RatingController* r2 = Screen<RatingController>();
    ASSERT_NE(r2, nullptr);
    // Calls the handler directly, since the thank-you popup from the first half may still lie over
    // the button.
    r2->OnNotNow();
    Run(1.f);
    // Exactly once, and for a refusal: the payload's OK action runs even though no rating was
    // given.
    EXPECT_EQ(ok, 1);
}

TEST_F(ShellTest, ADragAcrossTheStarsGivesOneRatingAndOneClose) {
    RatingController* r = OpenRating();
    ASSERT_NE(r, nullptr);
    const engine::Vec2 c = Centre(*r->rateSlider);
    ui->Events().PointerDown({c.x - 150.f, c.y});
    Frames(1, kDt);
    // Seven moves of 50 pixels, from 150 left of the centre to 150 right of it, so the value
    // changes several times while the pointer is held down.
    for (int step = 0; step <= 6; ++step) {
        ui->Events().PointerMove({c.x - 150.f + 50.f * step, c.y});
        Frames(1, kDt);
    }
    // Passing over five stars must not rate yet: while the pointer is down, a value is a choice in
    // progress.
    EXPECT_TRUE(analytics->Events().empty() || EventsNamed("Rate_Rated_5").empty());
    EXPECT_NE(Screen<RatingController>(), nullptr);  // still choosing
    ui->Events().PointerUp({c.x + 150.f, c.y});
    Run(1.f);
    int rated = 0;
    // Counts by prefix, whatever the number of stars, so a rating sent for a star on the way would
    // be counted too.
    for (auto& e : analytics->Events()) rated += e.name.rfind("Rate_Rated_", 0) == 0;
    EXPECT_EQ(rated, 1);
    EXPECT_EQ(Screen<RatingController>(), nullptr);
}

// ---- settings ----

TEST_F(ShellTest, OpeningTheSettingsSendsNothingAndChangesNoSwitch) {
    ASSERT_NE(OpenGameplay(), nullptr);
    // Switched off before the screen opens, so the sound toggle has to be set from the saved
    // setting. Setting it must not count as a tap by the player.
    OrvanGames::SoundAndVibration::Instance().SwitchAudioSetting(false);
    analytics->ClearEvents();
    SM::Manager::Add(SettingController::SETTING_SCENE_NAME);
    Frames(10, kDt);
    SettingController* s = Screen<SettingController>();
    ASSERT_NE(s, nullptr);
    const auto& setting = OrvanGames::SoundAndVibration::Instance().GetUserSetting();
    EXPECT_FALSE(setting.IsSoundOn);
    EXPECT_FALSE(s->sfxToggle->IsOn());
    EXPECT_TRUE(s->vibToggle->IsOn());
    // Checks for the prefix and not for single names, so an event from any of the switches fails
    // the test.
    for (auto& e : analytics->Events()) EXPECT_EQ(e.name.rfind("Setting_", 0), std::string::npos) << e.name;
}

TEST_F(ShellTest, SwitchesSendTheirEventsWithTheCommonParametersFirst) {
    SetSaved(4);
    ASSERT_NE(OpenGameplay(), nullptr);
    SM::Manager::Add(SettingController::SETTING_SCENE_NAME);
    Frames(10, kDt);
    SettingController* s = Screen<SettingController>();
    ASSERT_NE(s, nullptr);
    analytics->ClearEvents();
    Tap(*s->sfxToggle);
    Tap(*s->bgmToggle);
    // Puts the toggle to off without telling anyone, so that the tap below turns it on and the
    // haptic_on event can be checked.
    s->vibToggle->SetIsOnWithoutNotify(false);
    Tap(*s->vibToggle);
    auto off = EventsNamed("Setting_sound_off");
    ASSERT_EQ(off.size(), 1u);
    // The common parameters come first and more may follow, so the size is a lower bound and the
    // positions 0 and 1 are checked.
    ASSERT_GE(off[0].parameters.size(), 2u);
    EXPECT_EQ(off[0].parameters[0].name, "stage_id");
    EXPECT_EQ(std::get<std::int64_t>(off[0].parameters[0].value), 4);
    EXPECT_EQ(off[0].parameters[1].name, "session_number");
    EXPECT_EQ(EventsNamed("Setting_haptic_on").size(), 1u);
    const auto& setting = OrvanGames::SoundAndVibration::Instance().GetUserSetting();
    EXPECT_FALSE(setting.IsSoundOn);
    EXPECT_FALSE(setting.IsMusicOn);  // music switched, and no event for it
    EXPECT_TRUE(setting.IsVibrationOn);
    for (auto& e : analytics->Events()) EXPECT_EQ(e.name.find("music"), std::string::npos) << e.name;
}

TEST_F(ShellTest, GameTimeStandsWhileOpenAndAnotherPauseOutlivesIt) {
    ASSERT_NE(OpenGameplay(), nullptr);
    SM::Manager::Add(SettingController::SETTING_SCENE_NAME);
    Frames(4, kDt);
    // The settings screen pauses the game by holding the time scale at 0 for as long as it is
    // open.
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    SettingController* s = Screen<SettingController>();
    ASSERT_NE(s, nullptr);
    s->OnKeyBack();
    Run(0.6f);
    EXPECT_EQ(Screen<SettingController>(), nullptr);
    // With the screen's own hold gone and no other, game time runs again at full speed.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    // A second holder of the pause. Closing the settings may give up the screen's own hold alone,
    // so time must stay at 0 until this one goes as well.
    engine::TimePause other = engine::TimeScaleArbiter::HoldPause("test");
    SM::Manager::Add(SettingController::SETTING_SCENE_NAME);
    Frames(4, kDt);
    Screen<SettingController>()->OnKeyBack();
    Frames(12, kDt);
    EXPECT_EQ(Screen<SettingController>(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // Assigning an empty pause releases the hold at once; no frame is needed before the scale is
    // back at 1.
    other = {};
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(ShellTest, OutsideTheConsentGeographyTheConsentButtonIsHiddenAndInert) {
    using Facade = OrvanGames::OrvanAdsManager::API::OrvanAdsManager;
    // Replaces the empty template from SetUp, because the consent button asks the ad layer whether
    // it applies.
    engine::Resources::RegisterTemplate(Facade::resourcePath,
                                        [](engine::GameObject& root) { root.AddComponent<Facade>(); });
    ASSERT_NE(OpenGameplay(), nullptr);
    SM::Manager::Add(SettingController::SETTING_SCENE_NAME);
    Frames(10, kDt);
    SettingController* s = Screen<SettingController>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->btnConsent);
    EXPECT_FALSE(s->btnConsent->GetGameObject().ActiveSelf());
    s->OnConsentButton();  // a stale binding: no overlay that nothing would take down
    Frames(2, kDt);
    ASSERT_NE(Facade::Instance(), nullptr);
    // The handler must not raise the loading overlay either, even when it is called while its
    // button is hidden.
    EXPECT_FALSE(Facade::Instance()->_isLoadingOn);
}

// ---- start-up ----

TEST_F(ShellTest, WithoutTheServicesTheBarFillsAndGameplayOpensAfterAboutTwoAndAHalfSeconds) {
    // A bare scene with the controller and its bar. _usingSDK is left as it is, so the start-up
    // does not wait for the services.
    engine::SceneManager::RegisterScene("MainNoSdk", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("MainNoSdk");
        auto* c = root->AddComponent<MainController>();
        c->loadingSlider = engine::ui::CreateSlider(&root->GetTransform(), "Bar", 0.f, 1.f);
    });
    const int before = OrvanGames::Common::AppSession::GetSessionNumber();
    MainController* m = OpenMain("MainNoSdk");
    ASSERT_NE(m, nullptr);
    // Opening the start-up screen counts as one new session, and the check is relative because
    // earlier tests may have raised the number.
    EXPECT_EQ(OrvanGames::Common::AppSession::GetSessionNumber(), before + 1);
    EXPECT_EQ(SM::Manager::ShieldColor.a, 0.8f);
    // Brackets the change: no gameplay yet at 2.2 s, and gameplay up by 3.2 s.
    Run(2.2f);
    EXPECT_EQ(GameplayController::Instance(), nullptr);
    Run(1.0f);
    EXPECT_NE(GameplayController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Go to next scene"));
    // Main_Show belongs to the start-up with services, so it must be absent here.
    EXPECT_TRUE(analytics->Events().empty() || EventsNamed("Main_Show").empty());
}

TEST_F(ShellTest, NeitherServiceAnsweringGivesUpAfterThirtyOneWaits) {
    analytics->autoAnswer.reset();  // analytics never ready, no fetch answer either
    // SetUp already received an answer from analytics. The manager is dropped after autoAnswer is
    // cleared, so a new one asks again and hears nothing.
    FirebaseManager::ResetForTests();
    engine::SceneManager::RegisterScene("MainSilent", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("MainSilent");
        auto* c = root->AddComponent<MainController>();
        c->_usingSDK = true;
        c->loadingSlider = engine::ui::CreateSlider(&root->GetTransform(), "Bar", 0.f, 1.f);
    });
    MainController* m = OpenMain("MainSilent");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->LoadingPercent(), 0.4f);
    // 0.1 s waits on 0.05 s frames: 31 waits take about 62 frames.
    int frames = 0;
    // The bar reaches 0.7 when the first wait is over. The limit of 200 frames ends the loop if it
    // never gets there, and the checks below then fail.
    while (m->LoadingPercent() < 0.7f && frames < 200) {
        Frames(1, kDt);
        ++frames;
    }
    EXPECT_EQ(m->FirstWaitSteps(), 31);
    EXPECT_NEAR(frames, 62, 2);
    EXPECT_GE(m->LoadingPercent(), 0.7f);
}

TEST_F(ShellTest, AnalyticsAnsweringAfterTheScreenWentStillLogsTheShow) {
    analytics->autoAnswer.reset();
    FirebaseManager::ResetForTests();
    // Makes a fresh manager right away, still waiting for its answer, so the show has somewhere to
    // wait until analytics is ready.
    FirebaseManager::instance();
    engine::SceneManager::RegisterScene("MainLate", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("MainLate");
        auto* c = root->AddComponent<MainController>();
        c->_usingSDK = true;
        c->loadingSlider = engine::ui::CreateSlider(&root->GetTransform(), "Bar", 0.f, 1.f);
    });
    ASSERT_NE(OpenMain("MainLate"), nullptr);
    // Saved after the screen opened, yet the event carries 6, so its stage number is read later
    // than the opening.
    SetSaved(6);
    for (int i = 0; i < 400 && !GameplayController::Instance(); ++i) Frames(1, kDt);
    ASSERT_NE(GameplayController::Instance(), nullptr);
    EXPECT_EQ(Screen<MainController>(), nullptr);
    // The start-up screen is gone and the event is still unsent. It has to be kept by something
    // that outlives the screen, or the answer below would come too late.
    EXPECT_TRUE(EventsNamed("Main_Show").empty());
    analytics->AnswerReady(engine::platform::DependencyStatus::Available);
    // Two frames for the answer to be handled and the waiting events to go out.
    Frames(2, kDt);
    auto shows = EventsNamed("Main_Show");
    ASSERT_EQ(shows.size(), 1u);
    ASSERT_EQ(shows[0].parameters.size(), 2u);
    EXPECT_EQ(shows[0].parameters[0].name, "stage_id");
    EXPECT_EQ(std::get<std::int64_t>(shows[0].parameters[0].value), 6);
    EXPECT_EQ(shows[0].parameters[1].name, "session_number");
    EXPECT_EQ(EventsNamed("screen_view").size(), 1u);
}

TEST_F(ShellTest, TheWatchdogComesOnFiveRealSecondsLaterEvenWithTimeStopped) {
    engine::SceneManager::RegisterScene("MainWatch", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("MainWatch");
        root->AddComponent<MainController>();
    });
    MainController* m = OpenMain("MainWatch");
    ASSERT_NE(m, nullptr);
    // Skips the waiting and leaves at once; the watchdog's delay begins here.
    m->GoToNextScene();
    SM::InternetChecker* checker = SM::InternetChecker::Instance();
    ASSERT_NE(checker, nullptr);
    // Stops game time, so a delay counted in scaled time would stand still and the check below
    // would fail.
    engine::TimePause pause = engine::TimeScaleArbiter::HoldPause("test");
    // The 5 s mark lies between the two steps: still off after 4.8 s, on after 5.2 s. The
    // conversion to frames cuts off, and even one frame less in each step leaves 5.1 s in total.
    Frames(static_cast<int>(4.8f / kDt), kDt);
    EXPECT_FALSE(checker->checkInternet);
    Frames(static_cast<int>(0.4f / kDt), kDt);
    ASSERT_EQ(SM::InternetChecker::Instance(), checker);  // outlived the start-up screen
    EXPECT_TRUE(checker->checkInternet);
}

// A facade whose start-up is already under way ignores the screen's call and
// never answers it: the start-up screen must give up on it and go on.
TEST_F(ShellTest, AnAdLayerThatNeverAnswersIsWaitedForBoundedAndAdsForbiddenAreRemoved) {
    using Facade = OrvanGames::OrvanAdsManager::API::OrvanAdsManager;
    engine::Resources::RegisterTemplate(Facade::resourcePath, [](engine::GameObject& root) {
        auto* f = root.AddComponent<Facade>();
        f->generalSetting.FirebaseTimeout = 1;
        f->generalSetting.ConsentFlowInitializeTimeout = 1;
        f->generalSetting.AdInitializeTimeout = 2;
        // Marks the ad layer's start-up as already begun, so the screen's own call is ignored and
        // no answer will come.
        f->isInitializeProgressStarted = true;
    });
    // Forbids ads before the screen opens; the start-up passes this on to the ad layer as
    // isAdRemoved.
    const_cast<SO_GameGlobalParameters&>(*SO_GameGlobalParameters::Instance()).CanShowAd = false;
    engine::SceneManager::RegisterScene("MainNoAds", [](engine::Scene&) {
        auto* root = engine::GameObject::Create("MainNoAds");
        auto* c = root->AddComponent<MainController>();
        c->_usingSDK = true;
        c->loadingSlider = engine::ui::CreateSlider(&root->GetTransform(), "Bar", 0.f, 1.f);
    });
    MainController* m = OpenMain("MainNoAds");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(Facade::Instance(), nullptr);
    EXPECT_EQ(Facade::Instance()->isAdRemoved, std::optional<bool>(true));
    EXPECT_FLOAT_EQ(MainController::AdsWaitLimit(), 9.f);  // 1 + 1 + 2 and the margin
    // No fetch answer: 3.1 s for the first wait, then at most 9 s for the ad layer.
    Run(11.5f);
    EXPECT_FALSE(m->AdsWaitGaveUp());
    EXPECT_LT(m->LoadingPercent(), 1.f);
    Run(1.f);
    EXPECT_TRUE(m->AdsWaitGaveUp());
    EXPECT_FLOAT_EQ(m->LoadingPercent(), 1.f);
    EXPECT_TRUE(log.Contains("did not answer in time"));
    // Giving up must not end the start-up: gameplay still has to open, within 100 frames or 5 s.
    for (int i = 0; i < 100 && !GameplayController::Instance(); ++i) Frames(1, kDt);
    EXPECT_NE(GameplayController::Instance(), nullptr);
}

// Runs without the fixture, so no ad layer exists to read timeouts from. The limit must still come
// out above the bare margin and no higher than the ceiling.
TEST(StartupLimits, TheAdWaitIsBoundedEvenWithoutAFacade) {
    const float limit = MainController::AdsWaitLimit();
    EXPECT_GT(limit, MainController::kAdsWaitMargin);
    EXPECT_LE(limit, MainController::kAdsWaitCeiling);
}

}  // namespace
}  // namespace gameplaytest
