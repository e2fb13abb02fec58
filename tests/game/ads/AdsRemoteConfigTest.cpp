// The ad layer's remote configuration: the scalars read by the fetch handler,
// the placement table parsed from "ads_placement_config_2" and the checks the
// facade and the splash rule make against it.
#include <gtest/gtest.h>

#include "AdsConfigFixture.h"

namespace adstest {
namespace {

// The tests below serve their table texts under this key. The same spelling is written out again
// in the designer's defaults of the failed-fetch test and in the expected "is unusable" log line,
// so a rename has to reach those too.
constexpr const char* kPlacementKey = "ads_placement_config_2";

// ---- Placement table ---------------------------------------------------------------------

struct ParseCase {
    const char* name;
    const char* text;
    // When false, the parser must return no table and a non-empty error text, and the two lists
    // below are not looked at.
    bool parses;
    std::vector<std::string> refused;  // placements the table switches off
    std::vector<std::string> allowed;  // placements it leaves on
};

// Each text is parsed, installed as the live table and then judged through the same two checks the
// game code calls. The name of the outer member plays no part, only its place in the text. In the
// repeated-name case the members come as a (300), b (301), a (302), so only 302 is switched off
// and both 300 and 301 stay allowed.
TEST(AdsPlacementTable, ParsesTheLastMembersEntries) {
    const ParseCase cases[] = {
        {"one entry switched off", R"({"any":[{"placementID":300,"show":false}]})", true, {"300"},
         {"301", "101", "", "abc"}},
        {"entry without show", R"({"p":[{"placementID":201},{"placementID":300,"show":true}]})", true, {"201"},
         {"300"}},
        {"two members, the last counts", R"({"a":[{"placementID":300,"show":false}],"b":[{"placementID":301,"show":false}]})",
         true, {"301"}, {"300"}},
        {"a repeated member name: the last in the text",
         R"({"a":[{"placementID":300,"show":false}],"b":[{"placementID":301,"show":false}],"a":[{"placementID":302,"show":false}]})",
         true, {"302"}, {"300", "301"}},
        {"a repeated placement: the later entry wins",
         R"({"p":[{"placementID":300,"show":false},{"placementID":300,"show":true},{"placementID":201,"show":true},{"placementID":201,"show":false}]})",
         true, {"201"}, {"300"}},
        {"all members of an entry", R"({"p":[{"placementID":303,"show":false,"priority":[5,3],"timeBetweenShow":2.5,"adNetworkPriority":[5,0]}]})",
         true, {"303"}, {}},
        {"empty list", R"({"placements":[]})", true, {}, {"300"}},
        {"not JSON", R"({"p":[{"placementID":300,"show":false})", false, {}, {}},
        {"not an object", R"([{"placementID":300,"show":false}])", false, {}, {}},
        {"no members", "{}", false, {}, {}},
        {"last member not a list", R"({"p":[{"placementID":300,"show":false}],"q":5})", false, {}, {}},
        {"entry not an object", R"({"p":[300]})", false, {}, {}},
        {"show not a flag", R"({"p":[{"placementID":300,"show":"false"}]})", false, {}, {}},
        {"id not a whole number", R"({"p":[{"placementID":"300","show":false}]})", false, {}, {}},
        {"id beyond int", R"({"p":[{"placementID":3000000000,"show":false}]})", false, {}, {}},
        {"network outside the enumeration", R"({"p":[{"placementID":300,"adNetworkPriority":[9]}]})", false, {}, {}},
    };
    for (const ParseCase& c : cases) {
        std::string error;
        auto table = AdsRemoteConfigManager::ParsePlacementTable(c.text, &error);
        ASSERT_EQ(table.has_value(), c.parses) << c.name << ": " << error;
        if (!table) {
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        // The live table is static and is assigned whole, so nothing carries over between cases:
        // 300 is refused by the first text and allowed again by the second.
        AdsRemoteConfigManager::configData = *table;
        for (const auto& p : c.refused) EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(p)) << c.name << " " << p;
        for (const auto& p : c.allowed) EXPECT_TRUE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(p)) << c.name << " " << p;
        // A refusal needs an entry in the table, so each refused placement must also report that
        // it has data. An id without an entry, such as 101 in the first case, counts as allowed.
        for (const auto& p : c.refused) EXPECT_TRUE(AdsRemoteConfigManager::CheckCanGetPlacementIDDataFromRemoteConfig(p));
    }
    // This test runs without the fixture, so it has to empty the static table itself before the
    // next test sees it.
    AdsRemoteConfigManager::ResetForTests();
}

// The table is keyed by the decimal text of placementID, and the numeric codes in "priority"
// become AdNetwork values in the order they were written: 5 then 3 gives AppLovinMAX, then
// GoogleAdmob.
TEST(AdsPlacementTable, EntriesKeepTheirValuesAndPrintThemselves) {
    auto table = AdsRemoteConfigManager::ParsePlacementTable(
        R"({"p":[{"placementID":303,"show":true,"priority":[5,3],"timeBetweenShow":2.5},{"placementID":7}]})");
    ASSERT_TRUE(table);
    RemoteConfigAdData& e = table->at("303");
    EXPECT_FLOAT_EQ(e.timeBetweenShow, 2.5f);
    EXPECT_EQ(e.GetAdNetworkPriority(), (std::vector<AdNetwork>{AdNetwork::AppLovinMAX, AdNetwork::GoogleAdmob}));
    // The printed form shows the networks as their numbers and leaves out the 2.5 seconds between
    // shows.
    EXPECT_EQ(e.ToString(), "303: show:True, priority:5,3");
    RemoteConfigAdData& bare = table->at("7");
    // A missing "show" reads as false, so naming a placement without the flag switches it off
    // rather than leaving it alone.
    EXPECT_FALSE(bare.show);
    EXPECT_TRUE(bare.GetAdNetworkPriority().empty());
}

// An empty placement id must not be taken for placement 0. With "0" listed and off, the empty id
// is still allowed and reports no data, while "0" itself is refused.
TEST(AdsPlacementTable, ChecksOfNoPlacement) {
    AdsRemoteConfigManager::ResetForTests();
    AdsRemoteConfigManager::configData["0"] = RemoteConfigAdData{};  // placement 0, show false
    EXPECT_TRUE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(""));
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanGetPlacementIDDataFromRemoteConfig(""));
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("0"));
    AdsRemoteConfigManager::ResetForTests();
}

// The table goes through four stages: a good text installs it, unusable texts and then an empty
// one leave it as it was, and a second good text replaces it.
TEST_F(AdsConfigTest, TheRemoteTableReplacesTheOldOneOnlyWhenItReads) {
    Fetch({{kPlacementKey, R"({"p":[{"placementID":300,"show":false}]})"}});
    AdsRemoteConfigManager::OnRemoteConfigFetched(nullptr, true);
    // The later checks look for 300 still being off, which would mean nothing if it had not been
    // switched off here.
    ASSERT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("300"));

    // The texts fail in different ways: one is cut short, one has no members and one has a string
    // where an entry belongs. None may throw, because set-up handles the failure itself with a log
    // line.
    for (const char* bad : {"{\"p\":[", "{}", R"({"p":[{"placementID":300,"show":false},"x"]})"}) {
        Serve({{kPlacementKey, bad}});
        EXPECT_NO_THROW(AdsRemoteConfigManager::SetupAdsPlacementRemoteConfig()) << bad;
        EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("300")) << bad;
        // One entry before and one after: a failed read neither empties the table nor adds to it.
        EXPECT_EQ(AdsRemoteConfigManager::configData.size(), 1u) << bad;
    }
    EXPECT_TRUE(log.Contains("RemoteConfigAdsPlacement: ads_placement_config_2 is unusable"));

    // An empty text takes a path of its own, with its own log message, but it keeps the old table
    // just as a bad text does.
    Serve({{kPlacementKey, ""}});
    AdsRemoteConfigManager::SetupAdsPlacementRemoteConfig();
    EXPECT_TRUE(log.Contains("RemoteConfigAdsPlacement: ads_placement_config is null"));
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("300")) << "no text keeps the table";

    Serve({{kPlacementKey, R"({"p":[{"placementID":301,"show":false}]})"}});
    AdsRemoteConfigManager::SetupAdsPlacementRemoteConfig();
    EXPECT_TRUE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("300")) << "a good text replaces the whole table";
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("301"));
}

// ---- Fetch handler ---------------------------------------------------------------------

struct DefaultsSource final : IAdsSettingsSource {
    // These numbers differ from the initial ones (7, 20 and 2, with the flag on) and from the
    // values the tests serve, so each expectation shows which source a number came from.
    RemoteConfigSettingData RemoteConfigSetting() const override {
        RemoteConfigSettingData d;
        d.AD_LOAD_TIME_OUT = 9;
        d.TIME_BETWEEN_INTER_SEC = 45;
        d.SESSION_BEFORE_FIRST_OPENAD = 4;
        d.IS_USING_COLLAPSIBLE = false;
        return d;
    }
    float MaxWaitToReloadTime(AdFormat) const override { return 30; }
};

TEST_F(AdsConfigTest, ASuccessfulFetchBringsTheLiveValues) {
    Fetch({{"ad_time_out", "11"},
           {"time_between_inter_sec", "33"},
           {"session_before_first_openAd", "1"},
           {"is_using_collapsible", "false"},
           {kPlacementKey, R"({"p":[{"placementID":302,"show":false}]})"}});
    // The answer has three states: no value until the handler has run, then true or false for the
    // outcome of the fetch.
    EXPECT_FALSE(AdsRemoteConfigManager::IsFirebaseFeteched().has_value());
    // The fetch has already finished, so the helper is expected to call the handler within this
    // call; the checks below follow without stepping any frames.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(AdsRemoteConfigManager::OnRemoteConfigFetched);
    EXPECT_EQ(AdsRemoteConfigManager::IsFirebaseFeteched(), std::optional<bool>(true));
    EXPECT_EQ(AdsRemoteConfigManager::AD_LOAD_TIME_OUT, 11);
    EXPECT_EQ(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC, 33);
    EXPECT_EQ(AdsRemoteConfigManager::SESSION_BEFORE_FIRST_OPENAD, 1);
    EXPECT_FALSE(AdsRemoteConfigManager::IS_USING_COLLAPSIBLE);
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("302"));
    EXPECT_TRUE(log.Contains("Firebase RMCF success True/"));
}

TEST_F(AdsConfigTest, AFailedFetchStillRunsTheHandlerWithCachedOrDefaultValues) {
    // The designer's defaults seed the cache with two of the keys; the others take the facade's defaults.
    WriteDefaults(R"([{"Key":"ad_time_out","Data":"12"},{"Key":"ads_placement_config_2","Data":"{\"p\":[{\"placementID\":300,\"show\":false}]}"}])");
    DefaultsSource source;
    AdsSettingsSource::Set(&source);
    // The 99s are served by a fetch that fails, so neither may appear in the results below.
    Fetch({{"ad_time_out", "99"}, {"time_between_inter_sec", "99"}}, /*fail=*/true);
    // Guards the premise: had the helper counted as initialised, the checks below would be testing
    // the successful path.
    ASSERT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(AdsRemoteConfigManager::OnRemoteConfigFetched);
    EXPECT_EQ(AdsRemoteConfigManager::IsFirebaseFeteched(), std::optional<bool>(false));
    // A cached designer default goes before the facade's own default: 12 wins over the 9 from
    // DefaultsSource.
    EXPECT_EQ(AdsRemoteConfigManager::AD_LOAD_TIME_OUT, 12);
    // This key is missing from the cache, so the value comes from DefaultsSource, and so do the
    // next two.
    EXPECT_EQ(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC, 45);
    EXPECT_EQ(AdsRemoteConfigManager::SESSION_BEFORE_FIRST_OPENAD, 4);
    EXPECT_FALSE(AdsRemoteConfigManager::IS_USING_COLLAPSIBLE);
    EXPECT_FALSE(AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig("300"));
    EXPECT_TRUE(log.Contains("Firebase RMCF success False/"));
}

// Registering a settings source changes nothing by itself. The initial 7, 20, 2 and true stay
// until the handler or an explicit call copies the defaults in.
TEST_F(AdsConfigTest, UntilTheHandlerRunsTheInitialValuesHold) {
    DefaultsSource source;
    AdsSettingsSource::Set(&source);
    EXPECT_EQ(AdsRemoteConfigManager::AD_LOAD_TIME_OUT, 7);
    EXPECT_EQ(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC, 20);
    EXPECT_EQ(AdsRemoteConfigManager::SESSION_BEFORE_FIRST_OPENAD, 2);
    EXPECT_TRUE(AdsRemoteConfigManager::IS_USING_COLLAPSIBLE);
    EXPECT_FALSE(AdsRemoteConfigManager::IsFirebaseFeteched().has_value());
    // Copies the source's values without any fetch, which moves the interval from 20 to 45.
    AdsRemoteConfigManager::SetDefaultValuesWithOutFirebase();
    EXPECT_EQ(AdsRemoteConfigManager::TIME_BETWEEN_INTER_SEC, 45);
}

}  // namespace
}  // namespace adstest
