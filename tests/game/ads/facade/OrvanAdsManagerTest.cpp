// The facade's guards, refusals, ads-removed flag, launch counter, loading
// overlay and banner backdrop.
#include <gtest/gtest.h>

#include "FacadeFixture.h"
#include "ads/facade/BannerBackdropLayout.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace facadetest {
namespace {

using Prefs = engine::storage::Settings;

enum Guard { None, I, A, P };

struct Op {
    const char* name;
    // A true flag means the operation is refused when that guard is off. HideBanner sets only the
    // first, so a banner can still be taken down after ads were removed.
    bool i, a, p;          // the guards the operation applies
    const char* forwarded;  // the controller call it makes when allowed
    int kind;               // 0 no callback, 1 continuation, 2 reward
    // `called` counts callback runs and `reward` takes the value passed; operations without a
    // callback touch neither.
    std::function<void(OrvanAdsManager&, int& called, bool& reward)> call;
};

// Runs nine operations against four guard states, 36 combinations, and works out the expected
// result from the flags in each row. A new facade operation needs only a new row.
TEST_F(FacadeTest, GuardTableForwardsOrRefusesEachOperation) {
    const std::vector<Op> ops = {
        {"ShowBanner", true, true, true, "ShowBanner(101,plain)", 0,
         [](OrvanAdsManager& m, int&, bool&) { m.ShowBanner("101"); }},
        {"HideBanner", true, false, false, "HideBanner", 0, [](OrvanAdsManager& m, int&, bool&) { m.HideBanner(); }},
        {"LoadOpenAd", true, true, true, "LoadOpenAd(401)", 0,
         [](OrvanAdsManager& m, int&, bool&) { m.LoadOpenAd("401"); }},
        {"ShowOpenAd", true, true, true, "ShowOpenAd(401)", 1,
         [](OrvanAdsManager& m, int& n, bool&) { m.ShowOpenAd("401", [&n] { ++n; }); }},
        {"LoadInterstitial", true, true, true, "LoadInterstitial(301)", 0,
         [](OrvanAdsManager& m, int&, bool&) { m.LoadInterstitial("301"); }},
        {"ShowInterstitial", true, true, true, "ShowInterstitial(301)", 1,
         [](OrvanAdsManager& m, int& n, bool&) { m.ShowInterstitial("301", [&n] { ++n; }); }},
        {"LoadReward", true, false, false, "LoadReward(201)", 0,
         [](OrvanAdsManager& m, int&, bool&) { m.LoadReward("201"); }},
        {"ShowReward", true, false, true, "ShowRewarded(201)", 2,
         [](OrvanAdsManager& m, int& n, bool& r) {
             m.ShowReward("201", [&n, &r](bool got) {
                 ++n;
                 r = got;
             });
         }},
        {"OpenDebuggerMenu", true, false, false, "OpenDebuggerMenu", 0,
         [](OrvanAdsManager& m, int&, bool&) { m.OpenDebuggerMenu(); }},
    };
    for (const Op& op : ops) {
        for (Guard off : {None, I, A, P}) {
            SCOPED_TRACE(std::string(op.name) + " with guard " + "-IAP"[off] + " off");
            Calls().clear();
            AdsRemoteConfigManager::configData.clear();
            // Puts the initialised and ads-removed flags back, and the table was emptied just
            // above, so exactly one guard is off in each pass, or none.
            OrvanAdsManager& m = *Ready();
            if (off == I) m.isInitialized = false;
            if (off == A) m.isAdRemoved = true;
            if (off == P) {
                for (auto* p : {"101", "401", "301", "201"}) DisablePlacement(p);
            }
            // A guard that is off refuses only the operations that use it. With ads removed,
            // LoadReward has `a` false, so it is still forwarded once, while ShowBanner is
            // refused.
            const bool refused = (off == I && op.i) || (off == A && op.a) || (off == P && op.p);
            int called = 0;
            // Starts as true so that a refused ShowReward has to pass false itself; a callback
            // that never came could not look like a refusal.
            bool reward = true;
            op.call(m, called, reward);
            EXPECT_EQ(Count(op.forwarded), refused ? 0 : 1);
            if (op.kind != 0) {
                EXPECT_EQ(called, 1) << "a show answers exactly once, refused or not";
            }
            if (op.kind == 2) {
                EXPECT_EQ(reward, !refused);
            }
            // Each pass makes a new network, so the old one is destroyed here, and the frame lets
            // that take effect before the next pass.
            engine::Destroy(&net->GetGameObject());
            Frames(1);
        }
    }
}

TEST_F(FacadeTest, QueriesAnswerFalseBeforeInitialisationAndCollapsibleFollowsTheRemoteFlag) {
    OrvanAdsManager& m = *Ready();
    openAd->b.ready = inter->b.ready = rewarded->b.ready = true;
    EXPECT_TRUE(m.CanShowOpenAd());
    EXPECT_TRUE(m.CanShowInterstitialAd());
    EXPECT_TRUE(m.CanShowRewardedAd());
    // The controllers are still ready, so the false answers below can only come from the facade's
    // check of its own flag.
    m.isInitialized = false;
    EXPECT_FALSE(m.CanShowOpenAd());
    EXPECT_FALSE(m.CanShowInterstitialAd());
    EXPECT_FALSE(m.CanShowRewardedAd());
    EXPECT_FALSE(m.HasEnoughTimePassedSinceLastInter());
    m.isInitialized = true;

    AdsRemoteConfigManager::IS_USING_COLLAPSIBLE = false;
    // Both calls ask for a collapsible banner. The remote flag does not refuse the first one, it
    // turns it into a plain banner.
    m.ShowBanner("101", true, BannerSize::Adaptive, BannerPosition::Bottom);
    AdsRemoteConfigManager::IS_USING_COLLAPSIBLE = true;
    m.ShowBanner("101", true, BannerSize::Adaptive, BannerPosition::Bottom);
    // Comparing the whole log also proves that the queries above recorded nothing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowBanner(101,plain)", "ShowBanner(101,collapsible)"}));
    // No placement, and one the remote table does not list, are allowed.
    DisablePlacement("102");
    EXPECT_TRUE(m.CanShowAdWithPlacementID(""));
    EXPECT_TRUE(m.CanShowAdWithPlacementID("999"));
    EXPECT_FALSE(m.CanShowAdWithPlacementID("102"));
}

TEST_F(FacadeTest, RemoveAdReadsOnlyOneAsRemovedAndSurvivesARelaunch) {
    struct Case {
        std::optional<int> stored;
        bool canShow;
    };
    // Only a stored 1 means removed. The 7 shows that other non-zero values are not read as true.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{7, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // The store keeps the value of the case before, so the key is deleted to make "absent"
        // real.
        Prefs::DeleteKey(OrvanAdsManager::removeAdKey);
        if (c.stored) Prefs::SetInt(OrvanAdsManager::removeAdKey, *c.stored);
        OrvanAdsManager& m = *Ready();
        // Ready() sets the flag to false, so it is cleared here to get back to the state before
        // the save has been read.
        m.isAdRemoved.reset();
        EXPECT_TRUE(m.CanShowAds()) << "no value yet counts as allowed";
        m.SetRemoveAdDataFromSave();
        ASSERT_TRUE(m.isAdRemoved.has_value());
        EXPECT_EQ(m.CanShowAds(), c.canShow);
    }
    OrvanAdsManager& m = *Ready();
    banner->opened = true;
    m.SetRemoveAd(true);
    EXPECT_EQ(Prefs::GetInt(OrvanAdsManager::removeAdKey), 1);
    // Removing ads also takes down the banner that is on screen, besides saving the choice.
    EXPECT_EQ(Count("HideBanner"), 1);
    EXPECT_TRUE(log.Contains("SET REMOVE AD:True"));
}

TEST_F(FacadeTest, RewardedCacheAdsBelowTwoReadsOne) {
    OrvanAdsManager& m = *Ready();
    for (auto [set, read] : {std::pair{0, 1}, {1, 1}, {-3, 1}, {2, 2}}) {
        m.rewardedSetting.rewardedCacheAds = set;
        // Read through the interface the ad formats use: 0, 1 and -3 all come out as 1, and 2
        // passes unchanged.
        EXPECT_EQ(AdFormatHost::Get().RewardedSetting().RewardedCacheAds(), read) << set;
    }
}

TEST_F(FacadeTest, TheFacadeIsTheFormatsHostAndASecondOneStandsDown) {
    OrvanAdsManager& m = *Ready();
    EXPECT_EQ(&AdFormatHost::Get(), static_cast<IAdFormatHost*>(&m));
    m.interstitialSetting.MaxWaitToReloadTime = 12;
    // The static settings lookup leads to the same facade, so a change to its interstitial setting
    // shows up there at once.
    EXPECT_EQ(AdsSettingsSource::MaxWaitToReloadTime(AdFormat::Interstitial), 12);
    // Held through a handle because the copy may destroy itself during the next frame, which would
    // leave a plain pointer dangling.
    engine::Handle<engine::GameObject> second(engine::Resources::Instantiate(OrvanAdsManager::resourcePath));
    Frames(1);
    EXPECT_EQ(OrvanAdsManager::Instance(), &m);
    // The second copy stood down: it is gone (its object freed with the frame) or holds no other facade.
    EXPECT_TRUE(second.Get() == nullptr || second->GetComponent<OrvanAdsManager>() != &m);
}

// ---- loading overlay --------------------------------------------------------

TEST_F(FacadeTest, OverlayHoldsAPauseAndRepeatsAreIgnored) {
    // The overlay path must be authored before the facade is built; SetLoadingPrefab then creates
    // the overlay object from it.
    authored = [](OrvanAdsManager& m) { m.generalSetting.LoadingUIPrefab = OrvanAdsManager::loadingOverlayPath; };
    OrvanAdsManager& m = *Ready();
    m.SetLoadingPrefab();
    int raised = 0;
    // Counts notifications in both directions, so one full on and off makes two, and the repeated
    // calls must add none.
    OrvanAdsManagerCallbacks::Common::OnToggleLoading.Add([&raised](bool) { ++raised; });
    banner->opened = true;

    m.ToggleLoading(true);
    m.ToggleLoading(true);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(m.loadingObject.Get()->ActiveSelf());
    EXPECT_EQ(Count("HideBanner"), 1);
    m.ToggleLoading(false);
    m.ToggleLoading(false);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(m.loadingObject.Get()->ActiveSelf());
    // The banner returns without a placement and not collapsible, so the call differs from the one
    // that first showed it.
    EXPECT_EQ(Count("ShowBanner(,plain)"), 1) << "the banner that was on comes back";

    // At slow motion 0.5 the overlay pauses, and afterwards the slow motion applies again.
    engine::TimeScaleArbiter::SetFactor(0.5f);
    // The pause and the slow-motion factor are kept apart. Letting go of the pause gives 0.5
    // again, not 1, so the overlay must not write a fixed time scale back.
    m.ToggleLoading(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    m.ToggleLoading(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(FacadeTest, TakingTheOverlayDownLeavesAnotherScreensPauseInPlace) {
    OrvanAdsManager& m = *Ready();
    // Overlay first, then a pausing screen that closes after it.
    m.ToggleLoading(true);
    // Two holds now overlap and are released in the order they were taken. Time runs again only
    // when the last one is gone.
    engine::TimePause screen = engine::TimeScaleArbiter::HoldPause("settings");
    m.ToggleLoading(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the settings screen still holds the game";
    screen.Release();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    // Opened while already paused: no pause recorded, nothing restored.
    engine::TimePause paused = engine::TimeScaleArbiter::HoldPause("blocker");
    // The time scale is already 0 here, so the overlay takes no hold of its own and leaves
    // `currentTimeScale` empty. Taking it down must then change nothing, because "blocker" is
    // still held.
    m.ToggleLoading(true);
    EXPECT_FALSE(m.currentTimeScale.has_value());
    EXPECT_FALSE(m.HoldsPause());
    m.ToggleLoading(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
}

TEST_F(FacadeTest, WithoutAnOverlayObjectTheBannerStaysButTimeStillPauses) {
    // SetLoadingPrefab is not called, so there is no overlay object. Hiding and restoring the
    // banner depend on that object; the pause does not.
    OrvanAdsManager& m = *Ready();
    banner->opened = true;
    m.ToggleLoading(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    m.ToggleLoading(false);
    EXPECT_EQ(Count("HideBanner"), 0);
    EXPECT_EQ(Count("ShowBanner(,plain)"), 0);
}

TEST_F(FacadeTest, OverlayFadesByRealTimeEvenAfterAZeroLengthFrame) {
    authored = [](OrvanAdsManager& m) {
        m.generalSetting.LoadingUIPrefab = OrvanAdsManager::loadingOverlayPath;
        m.generalSetting.loadingUIFadeDuration = 0.3f;
    };
    OrvanAdsManager& m = *Ready();
    m.SetLoadingPrefab();
    auto* group = m.loadingObjectCanvasGroup.Get();
    ASSERT_NE(group, nullptr);
    // The overlay pauses the game, so its fade has to run on unscaled time or it would never
    // advance.
    m.ToggleLoading(true);
    Frames(1, 0.f);  // a frame of no length must not freeze the fade
    // Five frames of 0.1 s make 0.5 s, comfortably longer than the 0.3 s fade.
    Frames(5, 0.1f);
    EXPECT_EQ(group->GetAlpha(), 1.f);
    m.ToggleLoading(false);
    Frames(1, 0.f);
    Frames(5, 0.1f);
    EXPECT_EQ(group->GetAlpha(), 0.f);
    // The object is switched off only once the fade has ended; at alpha 0 but still active it
    // could go on catching touches.
    EXPECT_FALSE(m.loadingObject.Get()->ActiveSelf()) << "no invisible blocker left behind";
}

// ---- banner backdrop --------------------------------------------------------

TEST(BannerBackdrop, GeometryOverPositionsAndSafeAreaCover) {
    // Screen 540 x 960 with insets of 40 at the bottom and 60 at the top; banner 320 x 50, border 15.
    struct Case {
        // `cover` extends the backdrop through the inset to the screen edge; otherwise it stays
        // beside the safe area. x is the centre of the backdrop, and y is the edge named by
        // pivotY: 0 for the lower one, 1 for the upper.
        BannerPosition pos;
        bool cover;
        bool visible;
        float x, y, pivotY, height;
    };
    // Half of the 15 border. At the bottom without cover, the backdrop starts at 40 - 7.5 = 32.5
    // and ends at 97.5. With cover it starts at 0 and is 65 + 40 - 7.5 = 97.5 high, so its upper
    // edge is the same. In the corners x is half the backdrop's width, 335 / 2 = 167.5, measured
    // from the nearer side.
    const float h = 7.5f;
    const std::vector<Case> cases = {
        {BannerPosition::Bottom, true, true, 270, 0, 0, 65 + 40 - h},
        {BannerPosition::Bottom, false, true, 270, 40 - h, 0, 65},
        {BannerPosition::Top, true, true, 270, 960, 1, 65 + 60 + h},
        {BannerPosition::Top, false, true, 270, 960 - 60 + h, 1, 65},
        {BannerPosition::BottomLeft, false, true, 167.5f, 40 - h, 0, 65},
        {BannerPosition::BottomRight, false, true, 540 - 167.5f, 40 - h, 0, 65},
        {BannerPosition::TopLeft, true, true, 167.5f, 960, 1, 65 + 60 + h},
        {BannerPosition::TopRight, true, true, 540 - 167.5f, 960, 1, 65 + 60 + h},
        {BannerPosition::Center, true, false, 0, 0, 0, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.pos) + (c.cover ? " cover" : " inside"));
        BannerBackdropInput in;
        in.bannerWidth = 320;
        in.bannerHeight = 50;
        in.position = c.pos;
        in.coverSafeArea = c.cover;
        in.screenWidth = 540;
        in.screenHeight = 960;
        in.canvasPixelWidth = 540;
        // Given as x, y, width and height from the bottom: 40 + 860 = 900, which leaves the 60 at
        // the top of a 960 screen.
        in.safeArea = {0, 40, 540, 860};
        const BannerBackdropLayout out = ComputeBannerBackdrop(in);
        EXPECT_EQ(out.visible, c.visible);
        EXPECT_FLOAT_EQ(out.x, c.x);
        EXPECT_FLOAT_EQ(out.y, c.y);
        // The input never sets the border, so its default of 15 applies: 320 + 15 = 335. The width
        // is worked out even for the centred banner that is not visible.
        EXPECT_FLOAT_EQ(out.width, 335);
        EXPECT_FLOAT_EQ(out.height, c.height);
        // For a centred banner the pivot is left open, as nothing is drawn.
        if (c.visible) {
            EXPECT_FLOAT_EQ(out.pivotY, c.pivotY);
        }
    }
    // A canvas twice the screen's pixels halves the size.
    BannerBackdropInput in;
    in.bannerWidth = 320;
    in.bannerHeight = 50;
    in.screenWidth = 540;
    in.screenHeight = 960;
    in.canvasPixelWidth = 1080;
    in.safeArea = {0, 0, 540, 960};
    // The result is multiplied by canvas pixels over screen pixels: 335 x 1080 / 540 = 670.
    EXPECT_FLOAT_EQ(ComputeBannerBackdrop(in).width, 670);
}

TEST_F(FacadeTest, BackdropIsPostedShownLaidOutOnEveryOnAndHiddenForCenter) {
    OrvanAdsManager& m = *Ready();
    engine::ui::Image* image = m.GetBannerBackGroundImage();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf()) << "starts hidden";

    // Toggling only posts the change to the main thread, so each toggle in this test needs a frame
    // before its effect can be checked.
    m.ToggleBannerBackGround(true, {320, 50}, BannerPosition::Bottom);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf()) << "the change waits for the main thread's drain";
    Frames(1);
    EXPECT_TRUE(image->GetGameObject().ActiveSelf());
    EXPECT_TRUE(m.bannerSetting.IsBannerBackgroundOn);
    auto& rect = engine::ui::RectTransform::Of(image->GetGameObject());
    // 50 + 15 = 65, less half the border, is 57.5. That matches the covering layout with a bottom
    // inset of 0.
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 65 - 7.5f);

    // A second "on" with another size re-lays the backdrop out.
    m.ToggleBannerBackGround(true, {320, 90}, BannerPosition::Top);
    // The backdrop was already on, so skipping a repeated "on" would leave the old 57.5 height.
    // The new one is 90 + 15 + 7.5 = 112.5, hung from the top edge.
    Frames(1);
    EXPECT_FLOAT_EQ(rect.Pivot().y, 1.f);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 105 + 7.5f);

    m.ToggleBannerBackGround(false, {}, BannerPosition::Bottom);
    Frames(1);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());

    m.ToggleBannerBackGround(true, {320, 50}, BannerPosition::Center);
    Frames(1);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf()) << "no backdrop for a centred banner";

    // On a screen of density 2 the banner's points become twice the pixels, and the canvas counts in points.
    InstallSdk(2.f);
    // 320 points become 640 pixels, and the border of 15 is added without scaling. Dividing by the
    // density of 2 gives 655 / 2 = 327.5 canvas units.
    m.ToggleBannerBackGround(true, {320, 50}, BannerPosition::Bottom);
    Frames(1);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, (640 + 15) / 2.f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, engine::Screen::Width() / 2 / 2.f);

    // Hidden first, so that the last check shows the designer switch keeping the backdrop from
    // appearing.
    m.ToggleBannerBackGround(false, {}, BannerPosition::Bottom);
    Frames(1);
    m.bannerSetting.ShowBannerBackGround = false;
    m.ToggleBannerBackGround(true, {320, 50}, BannerPosition::Bottom);
    Frames(1);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace facadetest

namespace facadetest {
namespace {

// The file is taken as a whole or not at all. In the wrong-type case the splash id "402" is valid,
// yet it stays "401" because another field in the same file is bad.
TEST_F(FacadeTest, DesignerValuesComeFromTheContentFileAndABadFileKeepsTheBuiltInOnes) {
    OrvanAdsManager& m = *Ready();
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        float timeout;
        const char* splash;
        // Text the logged error must contain, usually the field at fault; nullptr means that no
        // error may be logged.
        const char* errorField;
    };
    const std::vector<Case> cases = {
        {"no file", nullptr, 10, "401", "no designer values"},
        {"good file", R"({"generalSetting":{"AdInitializeTimeout":4},"splashOpenSetting":{"AppOpenAdPlacementID":"402"}})", 4,
         "402", nullptr},
        {"wrong type", R"({"generalSetting":{"AdInitializeTimeout":"soon"},"splashOpenSetting":{"AppOpenAdPlacementID":"402"}})",
         10, "401", "generalSetting.AdInitializeTimeout"},
        {"unknown format", R"({"generalSetting":{"PreloadAds":["OpenAd","Video"]}})", 10, "401", "PreloadAds"},
        {"negative time-out", R"({"generalSetting":{"AdInitializeTimeout":-1}})", 10, "401", "AdInitializeTimeout"},
        {"not an object", R"([1,2])", 10, "401", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // The error code overload keeps the removal from throwing when there is no file to delete.
        std::filesystem::remove(std::filesystem::path(contentDir) / "OrvanAdsManagerSetting.json", ec);
        if (c.text) servicestest::WriteFile(std::filesystem::path(contentDir) / "OrvanAdsManagerSetting.json", c.text);
        // Without this the loader could return the text cached for the previous case instead of
        // the file just written.
        engine::Resources::ClearCache();
        {
            // The lines are cleared under the log's own mutex, and per case, so that the error
            // count below belongs to this text alone.
            std::lock_guard lock(log.mutex);
            log.lines.clear();
        }
        // Back to the built-in values, 10 and "401", because a rejected file leaves whatever the
        // facade already holds.
        m.generalSetting = {};
        m.splashOpenSetting = {};
        ApplyDesignerValues(m);
        EXPECT_FLOAT_EQ(m.generalSetting.AdInitializeTimeout, c.timeout);
        EXPECT_EQ(m.splashOpenSetting.AppOpenAdPlacementID, c.splash);
        if (c.errorField) {
            EXPECT_TRUE(log.Contains(c.errorField));
            // One problem gives one error, and a missing file is reported in the same way.
            EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        }
    }
}

TEST_F(FacadeTest, TheShippedDesignerValuesReadCleanly) {
    // Points the loader at the real content directory instead of the test's own, and the cache is
    // dropped so the shipped file is really read.
    engine::Resources::SetContentRoot(BRICKHATCH_CONTENT_DIR);
    engine::Resources::ClearCache();
    OrvanAdsManager& m = *Ready();
    ApplyDesignerValues(m);
    // This is the check that proves the file was found and accepted. The time-out and splash id
    // below equal the built-in values, so on their own they would also hold with no file.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_FLOAT_EQ(m.generalSetting.AdInitializeTimeout, 10);
    EXPECT_EQ(m.generalSetting.LoadingUIPrefab, OrvanAdsManager::loadingOverlayPath);
    // The order counts as well as the members, since start-up preloads the formats in list order.
    EXPECT_EQ(m.generalSetting.PreloadAds, (std::vector<AdFormat>{AdFormat::OpenAd, AdFormat::Interstitial, AdFormat::Rewarded}));
    EXPECT_EQ(m.splashOpenSetting.AppOpenAdPlacementID, "401");
    EXPECT_EQ(m.bannerSetting.BannerBorderSize, engine::Vec2(15, 15));
}

}  // namespace
}  // namespace facadetest
