// Ad-unit ids, waterfalls and retry intervals: the remote records, their
// defaults, the validity rule, the waterfall pick, the back-off and the
// resolution of a placement or a format into an ad unit.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AdsConfigFixture.h"

namespace adstest {
namespace {

// Checks how remote texts become ad ids and waterfall lists, and how those decide retry delays and
// the unit chosen for a format or placement. Most fixture tests feed texts through ApplyIdTexts,
// which fetches once if needed, serves the values and loads both records; Serve followed by a
// set-up call changes them later. The records, the settings source and the shared asset are static
// state, so tests reset or replace them before relying on them. Plain tests, without the fixture,
// cover the default delays, the record texts and the validity rule.
constexpr const char* kNoWaterfall = R"({"Is_Using_Waterfall":false})";

// Builds a waterfall text that is switched on and holds a single list, named by `member`. The
// other lists are left out, so they keep their defaults.
std::string Waterfall(const std::string& member, const std::vector<std::string>& ids) {
    nlohmann::json j = {{"Is_Using_Waterfall", true}, {member, ids}};
    return j.dump();
}

// ---- Retry interval -------------------------------------------------------------------

struct CapSource final : IAdsSettingsSource {
    RemoteConfigSettingData RemoteConfigSetting() const override { return {}; }
    // The same cap answers for every format, and a test can change it between two calls.
    float MaxWaitToReloadTime(AdFormat) const override { return cap; }
    float cap = 1;
};

// The delay is 2 to the power of the retry count, held to a cap: 15 for banners, 30 for the other
// formats that reach theirs here. Banner retry 4 would be 16 and becomes 15, while interstitial
// retry 4 stays at 16 and retry 5 drops from 32 to 30. Counts below 1 give 2, and INT_MAX must
// reach the cap without overflowing.
TEST(AdsReloadInterval, BacksOffByFormatUpToItsCap) {
    AdsConfigWraper::ResetForTests();
    struct Case {
        int retry;
        AdFormat format;
        float seconds;
    };
    const Case cases[] = {
        {1, AdFormat::Banner, 2},        {2, AdFormat::Banner, 4},          {3, AdFormat::Banner, 8},
        {4, AdFormat::Banner, 15},       {4, AdFormat::Interstitial, 16},   {5, AdFormat::Interstitial, 30},
        {9, AdFormat::Rewarded, 30},     {5, AdFormat::OpenAd, 30},         {0, AdFormat::Banner, 2},
        {0, AdFormat::Rewarded, 2},      {-3, AdFormat::Interstitial, 2},   {INT_MIN, AdFormat::OpenAd, 2},
        {INT_MAX, AdFormat::Banner, 15}, {6, AdFormat::Native, 30},         {4, AdFormat::InterstitialSplash, 16},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(c.retry, c.format), c.seconds)
            << "retry " << c.retry << ", " << ToString(c.format);
}

TEST(AdsReloadInterval, ReadsTheCapAtEachCallAndFloorsOnlyBelowTwo) {
    AdsConfigWraper::ResetForTests();
    CapSource source;
    AdsSettingsSource::Set(&source);
    // From retry 1 on the cap wins even below 2, so 2 becomes 1. Retry 0 on the next line takes
    // the fixed floor of 2 and ignores the cap.
    EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(1, AdFormat::Banner), 1.f);
    EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(0, AdFormat::Banner), 2.f);
    source.cap = 5;
    // 2 to the power of 3 is 8, cut to the new cap of 5. The source is asked again at each call,
    // so no reset is needed in between.
    EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(3, AdFormat::Interstitial), 5.f);
    // The source lives on this test's stack, so the static pointer to it must be cleared before
    // the test returns.
    AdsSettingsSource::Set(nullptr);
}

TEST_F(AdsConfigTest, AWaterfallListDelaysTheBackOffByItsLength) {
    ApplyIdTexts("", Waterfall("InterstitialIDs", {"inter_a", "inter_b", "inter_c"}));
    // Three ids take three off the retry count before the doubling starts. Retries 1 to 3 fall to
    // zero or below and give 2, retry 4 counts as 1 and also gives 2, then 5 gives 4 and 6 gives
    // 8.
    const float expected[] = {2, 2, 2, 2, 4, 8};
    for (int retry = 1; retry <= 6; ++retry)
        EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(retry, AdFormat::Interstitial), expected[retry - 1])
            << "retry " << retry;
    // The banner list is empty, so nothing is subtracted and retry 2 gives 4.
    EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(2, AdFormat::Banner), 4) << "other formats keep theirs";

    // The list counts whether or not waterfall mode is on.
    Serve({{AdsConfigWraper::AdsWaterfallConfigKey, R"({"Is_Using_Waterfall":false,"RewardIds":["r1","r2"]})"}});
    AdsConfigWraper::SetUpWaterFall();
    EXPECT_FALSE(AdsConfigWraper::IsUsingWaterfall());
    // Two reward ids turn retry 3 into 1, hence 2 seconds; without the list it would be 8.
    EXPECT_FLOAT_EQ(AdsConfigWraper::GetReloadTimeInterval(3, AdFormat::Rewarded), 2);
}

// ---- Waterfall pick --------------------------------------------------------------------

TEST_F(AdsConfigTest, WaterfallPickClampsTheRetryCountToTheList) {
    // Two ids are enough to tell the ends apart: negative counts take the first, and anything past
    // index 1 stays on the last.
    ApplyIdTexts("", Waterfall("InterstitialIDs", {"inter_first", "inter_second"}));
    ASSERT_TRUE(AdsConfigWraper::IsUsingWaterfall());
    const struct {
        int retry;
        const char* id;
    } cases[] = {{0, "inter_first"}, {1, "inter_second"}, {2, "inter_second"}, {3, "inter_second"},
                 {-2, "inter_first"}, {INT_MAX, "inter_second"}};
    for (const auto& c : cases) EXPECT_EQ(AdsConfigWraper::GetWaterfallID(AdFormat::Interstitial, c.retry), c.id);
    EXPECT_TRUE(log.Contains("Return Waterfall ID InterstitialIndex: 1"));
    EXPECT_TRUE(log.Contains("Return ID is: inter_second"));

    // With no id to offer the result is an empty optional and not an empty string, so a caller can
    // tell that there is no waterfall unit.
    EXPECT_EQ(AdsConfigWraper::GetWaterfallID(AdFormat::Banner, 0), std::nullopt) << "empty list";
    EXPECT_EQ(AdsConfigWraper::GetWaterfallID(AdFormat::Native, 0), std::nullopt) << "no list for the format";
    EXPECT_EQ(AdsConfigWraper::GetWaterfallID(AdFormat::CollasibleBanner, 1), std::nullopt);
}

// ---- Remote records --------------------------------------------------------------------

TEST(AdsConfigRecords, DefaultTextsAreCompactInDeclarationOrderAndMatchTheShippedDefaults) {
    // Whole texts are compared, so the order of members and the lack of spaces count too. Parsed
    // nlohmann objects sort their keys by default and would hide a change of order.
    const std::string ids =
        R"({"Is_Using_Custom_ID":false,"Banner":"not_set","CollasibleBanner":"not_set","OpenAd":"not_set",)"
        R"("InterstitialSplash":"not_set","Interstitial":"not_set","Rewarded":"not_set",)"
        R"("InterstitialReward":"not_set","Native":"not_set"})";
    const std::string waterfall =
        R"({"Is_Using_Waterfall":false,"BannerIDs":[],"OpenAdIDs":[],"InterstitialIDs":[],"RewardIds":[]})";
    EXPECT_EQ(AdsConfigWraper::AdsConfigData{}.ToJsonText(), ids);
    EXPECT_EQ(AdsConfigWraper::AdsWaterfallConfigData{}.ToJsonText(), waterfall);

    std::ifstream in(std::string(BRICKHATCH_CONTENT_DIR) + "/DefaultConfigValue.json");
    // A missing or broken file makes the parser throw, which fails the test here.
    const auto defaults = nlohmann::json::parse(in);
    int found = 0;
    for (const auto& entry : defaults.at("configValues")) {
        // The comparison adds 1 only if the shipped text equals the record's text exactly. Both
        // keys have to match to reach 2.
        if (entry.at("Key") == AdsConfigWraper::AdsIdConfigKey) found += entry.at("Data") == ids;
        if (entry.at("Key") == AdsConfigWraper::AdsWaterfallConfigKey) found += entry.at("Data") == waterfall;
    }
    EXPECT_EQ(found, 2) << "the shipped defaults are the records' own texts";
}

TEST_F(AdsConfigTest, CustomIdsTakeEffectOnlyWhenSwitchedOnAndMissingMembersKeepTheirDefaults) {
    ApplyIdTexts(R"({"Is_Using_Custom_ID":false,"Interstitial":"remote_inter"})", kNoWaterfall);
    EXPECT_FALSE(AdsConfigWraper::IsGettingAdIDsFromRmcf());
    // The id was delivered, but with the switch off GetAdID reports none at all.
    EXPECT_EQ(AdsConfigWraper::GetAdID(AdFormat::Interstitial), std::nullopt);

    Serve({{AdsConfigWraper::AdsIdConfigKey, R"({"Is_Using_Custom_ID":true,"Interstitial":"remote_inter"})"}});
    AdsConfigWraper::SetUpAdsConfig();
    EXPECT_EQ(AdsConfigWraper::GetAdID(AdFormat::Interstitial), "remote_inter");
    // The text has no banner member, so the default shows through. GetAdID hands out this
    // placeholder as it is; IsIDValid is what rejects it.
    EXPECT_EQ(AdsConfigWraper::GetAdID(AdFormat::Banner), "not_set");
    EXPECT_TRUE(log.Contains("Is_using_Custom True"));
    EXPECT_TRUE(log.Contains("Inter ID: remote_inter"));
    EXPECT_TRUE(log.Contains("Feched json Value Adconfig: {\"Is_Using_Custom_ID\":true"));
}

TEST_F(AdsConfigTest, UnreadableRemoteTextsKeepTheRecordsInForce) {
    // Good records come first, so that there is something to preserve. The asserts below stop the
    // test if they did not load, since the loop would then prove nothing.
    ApplyIdTexts(R"({"Is_Using_Custom_ID":true,"Banner":"remote_banner"})", Waterfall("BannerIDs", {"b1", "b2"}));
    ASSERT_EQ(AdsConfigWraper::GetAdID(AdFormat::Banner), "remote_banner");
    ASSERT_TRUE(AdsConfigWraper::IsUsingWaterfall());

    // Each pair holds an id text and a waterfall text. They cover cut-off JSON, a top level that
    // is not an object, and members of the wrong type. The fourth id text has a bad switch beside
    // a well-formed banner, which shows that a text is refused as a whole and not member by
    // member.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "{\"Is_Using_Waterfall\":"},
        {"[1,2]", "\"text\""},
        {R"({"Is_Using_Custom_ID":true,"Banner":5})", R"({"Is_Using_Waterfall":true,"BannerIDs":"b9"})"},
        {R"({"Is_Using_Custom_ID":"yes","Banner":"other_banner"})", R"({"Is_Using_Waterfall":true,"RewardIds":[1]})"},
        {"null", "42"},
    };
    // Nothing is reset between the pairs, so each one runs against the records that survived those
    // before it.
    for (const auto& [ids, waterfall] : bad) {
        Serve({{AdsConfigWraper::AdsIdConfigKey, ids}, {AdsConfigWraper::AdsWaterfallConfigKey, waterfall}});
        EXPECT_NO_THROW(AdsConfigWraper::SetUpAdsConfig()) << ids;
        EXPECT_EQ(AdsConfigWraper::GetAdID(AdFormat::Banner), "remote_banner") << ids;
        // Retry 1 picks the second entry, so this also shows that the list kept its length and
        // order.
        EXPECT_EQ(AdsConfigWraper::GetWaterfallID(AdFormat::Banner, 1), "b2") << waterfall;
    }
    EXPECT_TRUE(log.Contains("Ads: \"ads_id_config\" is unusable"));
    EXPECT_TRUE(log.Contains("Ads: \"ads_waterfall_config\" is unusable"));

    // A key without a value means the record in force, written as the default.
    Serve({{AdsConfigWraper::AdsIdConfigKey, ""}, {AdsConfigWraper::AdsWaterfallConfigKey, ""}});
    AdsConfigWraper::SetUpAdsConfig();
    EXPECT_EQ(AdsConfigWraper::GetAdID(AdFormat::Banner), "remote_banner");
    EXPECT_TRUE(AdsConfigWraper::IsUsingWaterfall());
}

// An id needs at least four characters and must differ from the placeholder: "abc" fails and
// "abcd" passes, while "not_set" fails in spite of its seven characters.
TEST(AdsConfigRecords, ValidityRule) {
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false}, {"", false}, {"abc", false}, {"not_set", false}, {"abcd", true}, {"bh_rewarded", true}};
    for (const auto& [id, valid] : cases) EXPECT_EQ(AdsConfigWraper::IsIDValid(id), valid) << id.value_or("(none)");
}

// ---- Resolution ------------------------------------------------------------------------

std::shared_ptr<AdsNetworkSetting> SmallAsset() {
    auto s = std::make_shared<AdsNetworkSetting>();
    s->SelectedNework = AdsNetwork::AppLovinMAX;
    // The order matters. Placement 500 appears under the splash entry first and the interstitial
    // entry second, and the first one decides. Two rewarded entries check that all their ids are
    // returned, and app-open is left out on purpose so that a lookup can come back empty.
    s->AdsFormatIDs = {
        {AdFormat::Banner, "asset_banner", "", {{"Banner_Common", "101"}}},
        {AdFormat::InterstitialSplash, "asset_splash", "", {{"Splash", "500"}}},
        {AdFormat::Interstitial, "asset_inter", "", {{"Inter_Common", "300"}, {"Also", "500"}}},
        {AdFormat::Rewarded, "asset_reward_a", "", {{"Reward_PowerUp", "201"}}},
        {AdFormat::Rewarded, "asset_reward_b", "", {}},
    };
    return s;
}

struct Resolved {
    // An empty optional means that nothing resolved. The members p101, p300 and p500 are lookups
    // by placement, and `unlisted` asks for one that the asset does not have.
    std::optional<std::string> banner, inter, openAd, p101, p300, p500, unlisted;
    std::vector<std::string> rewarded;
};

Resolved Resolve() {
    // The values fill the struct by position, so this order has to follow the order in which the
    // members are declared.
    return {NetworkFactory::GetBannerID(),       NetworkFactory::GetInterstitialID(),
            NetworkFactory::GetOpenAdID(),       NetworkFactory::GetNetWorkAdID("101"),
            NetworkFactory::GetNetWorkAdID("300"), NetworkFactory::GetNetWorkAdID("500"),
            NetworkFactory::GetNetWorkAdID("999"), NetworkFactory::GetRewardedAdIDs()};
}

TEST_F(AdsConfigTest, ResolutionPrefersValidRemoteIdsThenTheAsset) {
    AdsNetworkSetting::SetShared(SmallAsset());
    const std::vector<std::string> assetRewards = {"asset_reward_a", "asset_reward_b"};
    struct Case {
        const char* name;
        std::string ids;  // empty: no remote ids at all
        Resolved expected;
    };
    const Case cases[] = {
        {"no remote ids", "",
         {"asset_banner", "asset_inter", std::nullopt, "asset_banner", "asset_inter", "asset_splash", std::nullopt,
          assetRewards}},
        {"custom id too short", R"({"Is_Using_Custom_ID":true,"Interstitial":"abc","Rewarded":"abc"})",
         {"asset_banner", "asset_inter", std::nullopt, "asset_banner", "asset_inter", "asset_splash", std::nullopt,
          assetRewards}},
        {"custom ids not set", R"({"Is_Using_Custom_ID":true})",
         {"asset_banner", "asset_inter", std::nullopt, "asset_banner", "asset_inter", "asset_splash", std::nullopt,
          assetRewards}},
        {"valid custom ids",
         R"({"Is_Using_Custom_ID":true,"Banner":"rmt_banner","Interstitial":"rmt_inter","OpenAd":"rmt_open",)"
         R"("InterstitialSplash":"rmt_splash","Rewarded":"rmt_reward"})",
         {"rmt_banner", "rmt_inter", "rmt_open", "rmt_banner", "rmt_inter", "rmt_splash", std::nullopt,
          {"rmt_reward"}}},
        {"valid ids but switched off", R"({"Is_Using_Custom_ID":false,"Banner":"rmt_banner","Rewarded":"rmt_reward"})",
         {"asset_banner", "asset_inter", std::nullopt, "asset_banner", "asset_inter", "asset_splash", std::nullopt,
          assetRewards}},
    };
    // Fetched once before the loop, because the helper fetches only once per run. ApplyIdTexts
    // then finds it initialised and goes straight to serving the texts.
    Fetch({});
    for (const Case& c : cases) {
        // Clears the records so that ids from the case before cannot leak into this one, above all
        // into a case that loads no text.
        AdsConfigWraper::ResetForTests();
        if (!c.ids.empty()) ApplyIdTexts(c.ids, kNoWaterfall);
        const Resolved r = Resolve();
        EXPECT_EQ(r.banner, c.expected.banner) << c.name;
        EXPECT_EQ(r.inter, c.expected.inter) << c.name;
        // A valid remote id is enough on its own, so app-open resolves in that case although the
        // asset has no entry for it.
        EXPECT_EQ(r.openAd, c.expected.openAd) << c.name << ": the asset lists no app-open unit";
        EXPECT_EQ(r.p101, c.expected.p101) << c.name;
        // A placement is first turned into a format by the asset, then that format's id is looked
        // up, remote before asset. So 300 gives "rmt_inter" once the remote ids are valid.
        EXPECT_EQ(r.p300, c.expected.p300) << c.name;
        EXPECT_EQ(r.p500, c.expected.p500) << c.name << ": the first entry listing a placement decides its format";
        EXPECT_EQ(r.unlisted, c.expected.unlisted) << c.name;
        // One valid remote reward id replaces the asset's whole list; the two are not merged.
        EXPECT_EQ(r.rewarded, c.expected.rewarded) << c.name;
    }
}

TEST_F(AdsConfigTest, WithoutTheAssetOnlyValidRemoteIdsResolve) {
    // The content folder of the fixture has no NetworkConfig.
    EXPECT_EQ(NetworkFactory::GetInterstitialID(), std::nullopt);
    // Without the asset nothing links a placement to a format.
    EXPECT_EQ(NetworkFactory::GetNetWorkAdID("300"), std::nullopt);
    EXPECT_TRUE(NetworkFactory::GetRewardedAdIDs().empty());
    ApplyIdTexts(R"({"Is_Using_Custom_ID":true,"Interstitial":"rmt_inter","Rewarded":"rmt_reward"})", kNoWaterfall);
    EXPECT_EQ(NetworkFactory::GetInterstitialID(), "rmt_inter");
    EXPECT_EQ(NetworkFactory::GetRewardedAdIDs(), std::vector<std::string>{"rmt_reward"});
    // Still empty although the interstitial id is now known, since the link from placement 300 to
    // that format exists only in the asset.
    EXPECT_EQ(NetworkFactory::GetNetWorkAdID("300"), std::nullopt);
    int cantLoad = 0;
    // Counts exact matches over the whole log, covering the lookups made before and after the
    // remote ids arrived.
    for (const auto& l : log.lines) cantLoad += l.message == "CANT LOAD CONFIF AT PATH: NetworkConfig";
    EXPECT_EQ(cantLoad, 1) << "the missing asset is reported once, not at every lookup";
}

}  // namespace
}  // namespace adstest
