// The network manager, its template and the network selection; the consent
// flow over the stand-in SDK; the consent button; the shipped setting asset.
#include <gtest/gtest.h>

#include <thread>

#include "AdsConfigFixture.h"
#include "ads/consent/MaxPolicyFlow.h"
#include "ads/network/InertAdComponents.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AdScenario.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/ui/Selectable.h"

namespace adstest {
namespace {

using engine::platform::DesktopAdMediation;
using engine::platform::Platform;
using OrvanGames::OrvanAdsManager::InertPolicyFlow;
using OrvanGames::OrvanAdsManager::MaxPolicyFlow;

// Adds the drain and a stepped SDK to the ad configuration fixture. Tests choose a network by
// writing NetworkConfig.json and then move time forward with Advance and Frames.
class AdsNetworkTest : public AdsConfigTest {
protected:
    void SetUp() override {
        AdsConfigTest::SetUp();
        ThreadDispatcher::Install();
    }

    /// The stand-in SDK on a virtual clock; `edit` adjusts its scenario.
    std::shared_ptr<DesktopAdMediation> InstallSdk(std::function<void(engine::platform::AdScenario&)> edit = {}) {
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.scenario.initDelay = 0.5;
        o.scenario.consentFormDelay = 0.3;
        // The edit runs after the defaults, so it can override them. It is skipped when empty,
        // since calling an empty std::function throws.
        if (edit) edit(o.scenario);
        auto sdk = std::make_shared<DesktopAdMediation>(std::move(o));
        Platform::InstallAdMediation(sdk);
        return sdk;
    }

    void WriteNetworkConfig(const std::string& text) {
        servicestest::WriteFile(servicestest::fs::path(contentDir) / "NetworkConfig.json", text);
        // Without this, a setting that was loaded earlier could be returned from the cache and the
        // new text never read.
        engine::Resources::ClearCache();
    }

    int Lines(const std::string& exact) const {
        // Other threads may log while the lines are being counted, so the log's mutex is held.
        // Only whole-message matches count, each adding 1.
        std::lock_guard lock(log.mutex);
        int n = 0;
        for (const auto& l : log.lines) n += l.message == exact;
        return n;
    }
};

// The smallest setting that selects MAX: one interstitial unit with one placement. Its keys use
// the same spelling as the fields of AdsNetworkSetting.
constexpr const char* kMaxConfig =
    R"({"_type":"AdsNetworkSetting","SelectedNework":"AppLovinMAX","AdsFormatIDs":[{"AdType":"Interstitial","AndroidAdID":"bh_interstitial","AdsPlacementIDs":[{"PlacementName":"Inter_Common","PlacementID":"300"}]}]})";

// ---- Selection and the inert manager -------------------------------------------------------

void ExpectInert(AbstractNetworkAdsManager* m) {
    // A failed ASSERT leaves only this helper and not the test that called it, so the calls below
    // never use a null manager.
    ASSERT_NE(m, nullptr);
    EXPECT_NE(dynamic_cast<InertAdsManager*>(m), nullptr);
    m->Initialize();
    EXPECT_TRUE(m->IsInitialized()) << "start-up must not wait for a network that is not there";
    int closed = 0, rewards = 0, forms = 0;
    // Both start as true, so reading false afterwards proves that the callbacks delivered it.
    bool rewarded = true, shown = true;
    m->ShowInterstitial("300", [&] { ++closed; }, 0.5f);
    m->ShowOpenAd("401", [&] { ++closed; });
    // The comma makes one statement do both jobs: count the call and store the result.
    m->ShowRewarded("201", [&](bool r) { ++rewards, rewarded = r; }, 0.7f);
    m->ShowConsentForm([&](bool s) { ++forms, shown = s; });
    // No frame has run since the calls, so these callbacks came straight from the Show methods. A
    // caller waiting for an ad to close is therefore never left hanging.
    EXPECT_EQ(closed, 2) << "refused shows answer at once";
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(forms, 1);
    EXPECT_FALSE(shown);
    // These calls have nothing to report back; they must simply return and leave no banner on.
    m->ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Bottom);
    m->PreloadInterstitial();
    m->PreloadRewardedAd();
    m->PreloadOpenAd();
    EXPECT_FALSE(m->IsBannerOn());
    EXPECT_FALSE(m->CanShowInterstitial("300"));
    EXPECT_FALSE(m->CanShowRewardedAd("201"));
    EXPECT_FALSE(m->IsOpenAdAvailable("401"));
    EXPECT_FALSE(m->IsUserInGDPRGeography());
    EXPECT_FALSE(m->IsShowingInterstitial() || m->IsShowingRewarded() || m->IsShowingOpenAd());
}

TEST_F(AdsNetworkTest, AMissingSettingAssetGivesTheInertManager) {
    auto sdk = InstallSdk();
    // The MAX template is available here, so the missing setting alone is what leads to the inert
    // manager.
    MaxAdsManager::RegisterTemplate();
    AbstractNetworkAdsManager* m = NetworkFactory::GetSelectedNetworkAdsManager();
    EXPECT_EQ(Lines("CANT LOAD CONFIF AT PATH: NetworkConfig"), 1);
    ExpectInert(m);
    EXPECT_EQ(NetworkFactory::GetSelectedNetworkAdsManager(), m) << "one inert manager";
    EXPECT_EQ(Lines("Ads: no ad network in use; ads are refused this run"), 1) << "logged once";
    EXPECT_FALSE(MaxAdsManager::HasInstance());
    // ExpectInert has called Initialize on the manager by now, and even that must not have reached
    // the SDK.
    for (const auto& call : sdk->Calls()) EXPECT_NE(call.name, "Initialize");
}

TEST_F(AdsNetworkTest, AnUnsupportedOrBrokenSelectionGivesTheInertManager) {
    InstallSdk();
    // GoogleAdmob is a valid name in the enumeration, so the file loads and the refusal comes from
    // the selection step, with its own message.
    WriteNetworkConfig(R"({"_type":"AdsNetworkSetting","SelectedNework":"GoogleAdmob","AdsFormatIDs":[]})");
    ExpectInert(NetworkFactory::GetSelectedNetworkAdsManager());
    EXPECT_EQ(Lines("CANT GET SELECTED NETWORK, CHECK PREDEFINED SYMBOL AND MAKE SURE TO INSTALL ALL SDK"), 1);

    // Drops the state of the first case, so the second selection starts over with the new file.
    ResetAds();
    // One misspelt AdType makes the whole setting fail to load. The log gives the file and the
    // path to the bad entry, with its index, and then the same message as for a missing file.
    WriteNetworkConfig(R"({"_type":"AdsNetworkSetting","SelectedNework":"AppLovinMAX","AdsFormatIDs":[{"AdType":"Bannr"}]})");
    ExpectInert(NetworkFactory::GetSelectedNetworkAdsManager());
    EXPECT_TRUE(log.Contains("NetworkConfig.json: field 'AdsFormatIDs[0].AdType'"));
    EXPECT_TRUE(log.Contains("CANT LOAD CONFIF AT PATH: NetworkConfig"));
}

// ---- The MAX manager ---------------------------------------------------------------------

TEST_F(AdsNetworkTest, TheManagerSubscribesThenStartsTheSdkAndSeesItsThreadsAnswer) {
    auto sdk = InstallSdk();
    WriteNetworkConfig(kMaxConfig);
    MaxAdsManager::RegisterTemplate();
    AbstractNetworkAdsManager* m = NetworkFactory::GetSelectedNetworkAdsManager();
    ASSERT_EQ(m, MaxAdsManager::Instance());
    m->Initialize();

    std::vector<std::string> order;
    for (const auto& call : sdk->Calls()) order.push_back(call.name);
    // Gives the position of the first call with that name, or the list's length if there is none.
    // A handler that was never added would thus fail the comparison with Initialize.
    auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("AddInitializedHandler"), at("Initialize")) << "subscribed before initialising";
    EXPECT_LT(at("SetUserId"), at("Initialize"));

    EXPECT_FALSE(m->InitCompleted.load());
    // The start-up delay is 0.5: after 0.3 the SDK must still be silent, and after 0.6 in total it
    // has answered.
    sdk->Advance(0.3);
    EXPECT_FALSE(m->InitCompleted.load());
    sdk->Advance(0.3);  // delivered on the SDK's thread, which Advance joins
    EXPECT_TRUE(m->InitCompleted.load());
    EXPECT_TRUE(m->IsInitialized());

    m->OpenDebuggerMenu();
    EXPECT_TRUE(sdk->Presentation().debuggerShown);
}

TEST_F(AdsNetworkTest, TheTemplateWiresEveryComponentAndASecondManagerStandsDown) {
    InstallSdk();
    MaxAdsManager* first = MaxAdsManager::Instance();
    ASSERT_NE(first, nullptr);
    const auto& c = first->adComponents;
    // Only the privacy flow is checked for its concrete type. The format controllers may be inert
    // or real, but none may be null, since the manager forwards calls to them.
    EXPECT_NE(dynamic_cast<MaxPolicyFlow*>(c.privacyFlow.Get()), nullptr);
    EXPECT_NE(c.bannerAd.Get(), nullptr);
    EXPECT_NE(c.openAd.Get(), nullptr);
    EXPECT_NE(c.interstitialAd.Get(), nullptr);
    EXPECT_NE(c.rewardedAd.Get(), nullptr);
    EXPECT_NE(c.rewardedInterstitialAd.Get(), nullptr);

    // Instantiating the template directly bypasses Instance, which is how a duplicate can come
    // about.
    engine::GameObject* second = engine::Resources::Instantiate(MaxAdsManager::resourcePath);
    ASSERT_NE(second, nullptr);
    // The raw pointer must not be used after the frame. The handle can be, because it reads null
    // once the object is gone.
    engine::Handle<engine::GameObject> secondHandle(second);  // the object itself is freed with the frame
    Frames(1);
    EXPECT_EQ(secondHandle.Get(), nullptr) << "the second manager destroyed itself";
    EXPECT_EQ(MaxAdsManager::Instance(), first);
    EXPECT_FALSE(first->IsDestroyPending());
}

/// A format controller a format registers as its sub-template.
class CountingInterstitial final : public InterstitialAdComponent {
public:
    // Commands are recorded in call order with their placement, so a test can compare the whole
    // sequence.
    void ResetInterstitialAdData() override { calls.push_back("reset"); }
    void LoadInterstitial(const std::string& p) override { calls.push_back("load:" + p); }
    // The close callback is dropped, so code waiting for the ad to close would get no answer from
    // this controller.
    void ShowInterstitial(const std::string& p, std::function<void()>, float) override { calls.push_back("show:" + p); }
    // Readiness and elapsed time both answer true, so neither can be the reason for a refused
    // show.
    bool IsInterstitialReadyToShow(const std::string&) override { return true; }
    bool HasEnoughTimePassedSinceLastInter() override { return true; }
    void ResetTimeBetweenInterCountDown() override { calls.push_back("cooldown"); }
    bool IsShowingInter() const override { return false; }
    std::vector<std::string> calls;
};

TEST_F(AdsNetworkTest, AFormatsSubTemplateReplacesItsInertController) {
    InstallSdk();
    // Registered before Instance is called, because the manager picks up its format controllers
    // while it is being built.
    engine::Resources::RegisterTemplate(MaxAdsManager::interstitialTemplate,
                                        [](engine::GameObject& root) { root.AddComponent<CountingInterstitial>(); });
    MaxAdsManager* m = MaxAdsManager::Instance();
    auto* inter = dynamic_cast<CountingInterstitial*>(m->adComponents.interstitialAd.Get());
    ASSERT_NE(inter, nullptr);
    // Replacing one format leaves the others alone: rewarded ads keep their inert controller.
    EXPECT_NE(dynamic_cast<InertRewarded*>(m->adComponents.rewardedAd.Get()), nullptr);

    m->PreloadInterstitial();
    m->ShowInterstitial("302", {}, 0.5f);
    m->ResetTimeBetweenInterCountDown();
    EXPECT_TRUE(m->CanShowInterstitial("300"));
    // A preload first resets the controller and then loads with an empty placement, hence "load:"
    // with nothing after it. CanShowInterstitial adds no entry.
    EXPECT_EQ(inter->calls, (std::vector<std::string>{"reset", "load:", "show:302", "cooldown"}));
    // An empty builder takes the place of the counting one, so the test's controller does not stay
    // registered.
    engine::Resources::RegisterTemplate(MaxAdsManager::interstitialTemplate, {});
}

TEST_F(AdsNetworkTest, TheUserIdIsRandomPerInstallAndKept) {
    // The id is available without an SDK or a manager; the first call draws it and stores it in
    // the settings.
    const std::string first = MaxAdsManager::UserId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, "USER_ID");
    EXPECT_EQ(MaxAdsManager::UserId(), first) << "kept in stored settings";
    EXPECT_EQ(engine::storage::Settings::GetString(MaxAdsManager::userIdKey), first);
    // Removing the stored key puts the settings back to how they are on a fresh install.
    engine::storage::Settings::DeleteKey(MaxAdsManager::userIdKey);
    EXPECT_NE(MaxAdsManager::UserId(), first) << "a new install draws a new id";

    auto sdk = InstallSdk();
    MaxAdsManager::Instance()->Initialize();
    bool sent = false;
    for (const auto& call : sdk->Calls())
        sent |= call.name == "SetUserId" && !call.args.empty() && call.args[0] == MaxAdsManager::UserId();
    EXPECT_TRUE(sent);
}

// ---- Consent -----------------------------------------------------------------------------

TEST_F(AdsNetworkTest, TheGeographyIsTheGdprRegionOnly) {
    struct Case {
        const char* name;
        bool gdpr;
        bool initialised;
        bool expected;
        const char* line;
    } cases[] = {{"gdpr", true, true, true, "Check User GDPR Area: Gdpr"},
                 {"other", false, true, false, "Check User GDPR Area: Other"},
                 {"unknown before the SDK is up", true, false, false, "Check User GDPR Area: Unknown"}};
    for (const Case& c : cases) {
        auto sdk = InstallSdk([&](engine::platform::AdScenario& s) { s.gdprGeography = c.gdpr; });
        sdk->Initialize();
        // One second is past the 0.5 start-up delay. Without this step the SDK has been told to
        // start but has not yet answered.
        if (c.initialised) sdk->Advance(1);
        auto* go = engine::GameObject::Create("flow");
        auto* flow = go->AddComponent<MaxPolicyFlow>();
        EXPECT_EQ(flow->IsUserInGDPRGeography(), c.expected) << c.name;
        bool logged = false;
        // The line is expected at Error level. The log builds up over the cases, but each case
        // expects a different text, so an earlier one cannot satisfy a later check.
        for (const auto& l : log.lines) logged |= l.message == c.line && l.type == engine::LogType::Error;
        EXPECT_TRUE(logged) << c.name;
        engine::Destroy(go);
    }
}

// Answers from a field the test can change at any time, and counts the forms requested. The form
// reports success at once, without a frame in between.
struct FakeConsentSource final : IAdsConsentSource {
    bool IsUserInGDPRGeography() override { return gdpr; }
    void ShowConsentForm(std::function<void(bool)> cb) override {
        ++forms;
        if (cb) cb(true);
    }
    bool gdpr = false;
    int forms = 0;
};

TEST_F(AdsNetworkTest, TheConsentButtonShowsOnlyInTheGdprRegion) {
    FakeConsentSource source;
    struct Case {
        const char* name;
        // The first case sets gdpr to true without registering a source, so the missing source
        // alone must be enough to hide the button.
        bool registered, gdpr;
    } cases[] = {{"no facade", false, true}, {"outside the region", true, false}, {"in the region", true, true}};
    for (const Case& c : cases) {
        source.gdpr = c.gdpr;
        source.forms = 0;
        // The button gets a function that finds the source, not the source itself; an empty
        // function stands for a facade that does not exist.
        OrvanAdsConsentButton::SetConsentSource(c.registered ? std::function<IAdsConsentSource*()>([&] { return &source; })
                                                             : std::function<IAdsConsentSource*()>());
        auto* go = engine::GameObject::Create("ConsentButton");
        auto* button = go->AddComponent<engine::ui::Button>();
        go->AddComponent<OrvanAdsConsentButton>();
        // The component decides during this frame whether its object stays active.
        Frames(1);
        const bool shows = c.registered && c.gdpr;
        EXPECT_EQ(go->ActiveSelf(), shows) << c.name;
        // The click is raised directly on the event, which works even on a hidden button. A hidden
        // button must therefore not request a form either.
        button->onClick.Raise();
        EXPECT_EQ(source.forms, shows ? 1 : 0) << c.name;
        // Flipping the answer and running another frame shows that the region is not asked again:
        // a visible button stays and a hidden one does not come back.
        source.gdpr = !source.gdpr;  // the answer is taken once
        Frames(1);
        EXPECT_EQ(go->ActiveSelf(), shows) << c.name;
        engine::Destroy(go);
    }
}

// ---- The shipped setting asset -----------------------------------------------------------

TEST_F(AdsNetworkTest, TheShippedSettingSelectsMaxAndMapsEveryPlacementToAKnownUnit) {
    // Switches from the fixture's temporary content to the real content directory, so this test
    // fails when the shipped files stop agreeing with each other.
    engine::Resources::SetContentRoot(BRICKHATCH_CONTENT_DIR);
    auto setting = AdsNetworkSetting::LoadInstance();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->SelectedNework, AdsNetwork::AppLovinMAX);
    const auto scenario = engine::platform::AdScenario::Load(std::string(BRICKHATCH_CONTENT_DIR) + "/ad-scenario.json");
    const std::pair<AdFormat, std::vector<std::string>> expected[] = {
        {AdFormat::Banner, {"101"}},
        {AdFormat::Interstitial, {"300", "301", "302", "303"}},
        {AdFormat::Rewarded, {"201", "202", "203", "204", "205"}},
        {AdFormat::OpenAd, {"401", "402"}},
    };
    // Placement lookups below go through NetworkFactory, which is not handed the setting, so it is
    // made the shared one first.
    AdsNetworkSetting::SetShared(setting);
    for (const auto& [format, placements] : expected) {
        int entries = 0;
        for (const auto& e : setting->AdsFormatIDs) {
            if (e.AdType != format) continue;
            ++entries;
            EXPECT_TRUE(AdsConfigWraper::IsIDValid(e.AndroidAdID)) << e.AndroidAdID;
            EXPECT_TRUE(scenario.adUnits.count(e.AndroidAdID)) << e.AndroidAdID << " is not in ad-scenario.json";
        }
        // Exactly one entry per format: none would leave its placements without a unit, and two
        // would make the choice between them unclear.
        EXPECT_EQ(entries, 1) << ToString(format);
        // Each placement id, such as "302" for an interstitial, must resolve to an ad unit id.
        for (const auto& p : placements) EXPECT_TRUE(NetworkFactory::GetNetWorkAdID(p)) << p;
    }
    // Goes over all entries again, so a format missing from the expected table must also use a
    // unit that the scenario knows.
    for (const auto& e : setting->AdsFormatIDs)
        EXPECT_TRUE(scenario.adUnits.count(e.AndroidAdID)) << e.AndroidAdID << " is not in ad-scenario.json";
}

}  // namespace
}  // namespace adstest
