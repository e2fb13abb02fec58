// The remote-configuration helper: the fetch cycle, the three-tier getters,
// the stored cache text, errors, and a run over the desktop stand-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "ServicesFixture.h"
#include "engine/platform/DesktopRemoteConfig.h"

namespace servicestest {
namespace {

using CacheSetting = FirebaseRemoteConfigHelper::CacheSetting;
using engine::storage::Settings;
using Halvorin::FirebaseManagerNS::CacheConfigValue;
using Halvorin::FirebaseManagerNS::CacheRemoteConfigData;

// The state says how far Run takes the cycle: Unset stops before analytics answers, Success runs
// it through, and Failed makes the fetch return error code 1.
enum class FetchState { Unset, Success, Failed };

class RemoteConfigTest : public ServicesTest {
protected:
    // The base SetUp has to come first, because the fake remote service used below is set up by
    // the shared fixture.
    void SetUp() override {
        ServicesTest::SetUp();
        // "num" is 5 here and 7 on the server, so the number returned tells which tier answered.
        // The last two entries are valid texts that fail only when converted.
        WriteDefaults(R"([{"Key":"num","Data":"5"},{"Key":"require_internet","Data":"false"},{"Key":"bad_bool","Data":"True"},{"Key":"bad_num","Data":"5x"}])");
        // "other" and "flag" are missing from the defaults, so only a finished fetch can supply
        // them.
        remote->SetServerValues({{"num", "7"}, {"other", "9"}, {"flag", "true"}});
        remote->SetAutoComplete(true);
    }

    /// Analytics answers, the helper is created from its template, and the fetch runs to its end.
    void Run(FetchState state, CacheSetting cache = CacheSetting::Yes) {
        // The template, the error and the helper follow in this order, because the helper takes
        // its cache setting from the template and the error must be waiting before the fetch
        // starts.
        RegisterHelperTemplate(cache);
        if (state == FetchState::Failed) remote->SetFetchError({1, "the network is not reachable"});
        FirebaseRemoteConfigHelper::instance();
        // Without an answer from analytics the fetch does not begin, so getters are left with the
        // cache or the caller's default.
        if (state == FetchState::Unset) return;
        MakeAnalytics(DependencyStatus::Available);
        // Several frames are needed because fetch and activation are separate steps, whose results
        // are handed on through the main thread.
        Frames(5);
    }

    // The marker keeps a missing key apart from a stored empty text.
    std::string StoredCache() const { return Settings::GetString(CacheRemoteConfig::PREF_KEY, "<none>"); }
};

// ---- Getter tiers ---------------------------------------------------------------

struct TierCase {
    std::string name;
    FetchState state;
    CacheSetting cache;
    std::string key;
    int expected;
    friend void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }
};

class GetterTierTest : public RemoteConfigTest, public ::testing::WithParamInterface<TierCase> {};

// The default 1 differs from the values 5, 7 and 9, so each result names its tier. For "num" with
// the cache on, Unset gives 5, Success gives 7 and Failed gives 5 again; with the cache off, Unset
// and Failed give 1.
TEST_P(GetterTierTest, AnswersLiveCachedOrDefault) {
    const TierCase& c = GetParam();
    Run(c.state, c.cache);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt(c.key, 1), c.expected);
}

// "num": cached 5, live 7; "other": live 9, not cached; the default is 1.
INSTANTIATE_TEST_SUITE_P(
    Tiers, GetterTierTest,
    ::testing::Values(TierCase{"UnsetCacheOnCached", FetchState::Unset, CacheSetting::Yes, "num", 5},
                      TierCase{"UnsetCacheOnNotCached", FetchState::Unset, CacheSetting::Yes, "other", 1},
                      TierCase{"UnsetCacheOffCached", FetchState::Unset, CacheSetting::No, "num", 1},
                      TierCase{"UnsetCacheOffNotCached", FetchState::Unset, CacheSetting::No, "other", 1},
                      TierCase{"SuccessCacheOnCached", FetchState::Success, CacheSetting::Yes, "num", 7},
                      TierCase{"SuccessCacheOnNotCached", FetchState::Success, CacheSetting::Yes, "other", 9},
                      TierCase{"SuccessCacheOffCached", FetchState::Success, CacheSetting::No, "num", 7},
                      TierCase{"SuccessCacheOffNotCached", FetchState::Success, CacheSetting::No, "other", 9},
                      TierCase{"SuccessKeyNotOnServer", FetchState::Success, CacheSetting::Yes, "absent", 1},
                      TierCase{"FailedCacheOnCached", FetchState::Failed, CacheSetting::Yes, "num", 5},
                      TierCase{"FailedCacheOnNotCached", FetchState::Failed, CacheSetting::Yes, "other", 1},
                      TierCase{"FailedCacheOffCached", FetchState::Failed, CacheSetting::No, "num", 1},
                      TierCase{"FailedCacheOffNotCached", FetchState::Failed, CacheSetting::No, "other", 1}));

// One helper is read in both phases: first from the seeded cache, then from live values after the
// fetch, without being created again.
TEST_F(RemoteConfigTest, TypedGettersReadTheirTiers) {
    Run(FetchState::Unset);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("require_internet", true));  // the designer's seed
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("num", 0.f), 5.f);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("num", "d"), "5");
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("absent", "d"), "d");

    // The helper made by Run is still waiting for analytics, and this answer is what starts its
    // fetch.
    MakeAnalytics(DependencyStatus::Available);
    Frames(5);
    ASSERT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("flag", false));
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("num", 0.f), 7.f);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("other", "d"), "9");
}

// ---- Conversion failures give the default ----------------------------------------

TEST_F(RemoteConfigTest, CachedValuesThatDoNotConvertGiveTheDefault) {
    Run(FetchState::Unset);
    // Asking with both defaults shows that the result follows the caller's default and is not a
    // fixed false.
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("bad_bool", true));
    EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("bad_bool", false));
    EXPECT_TRUE(log.Contains("Cant Get Remote Config Value For Key: bad_bool Return Default Value"));
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("bad_num", 4), 4);
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("bad_num", 2.5f), 2.5f);
    EXPECT_TRUE(log.Contains("Cant Get Remote Config Value For Key: bad_num Return Default Value"));
}

TEST_F(RemoteConfigTest, LiveValuesThatDoNotConvertGiveTheDefault) {
    // These values replace the whole set from SetUp and must be in place before Run, which
    // completes the fetch. 99999999999 is a valid number but lies beyond the 32-bit maximum of
    // 2147483647, so it must fail instead of being cut down.
    remote->SetServerValues({{"num", "abc"}, {"big", "99999999999"}, {"flag", "maybe"}});
    Run(FetchState::Success);
    // The result is 3 and not the seeded 5: a live value that cannot be converted goes straight to
    // the caller's default, with no step back to the older value.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 3), 3);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("big", 3), 3);
    EXPECT_FLOAT_EQ(FirebaseRemoteConfigHelper::GetFloat("num", 1.5f), 1.5f);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("flag", true));
    EXPECT_TRUE(log.Contains("Cant Get Remote Config Value For Key: num Return Default Value"));
    EXPECT_TRUE(log.Contains("Cant Get Remote Config Value For Key: big Return Default Value"));
}

// The converters throw on unfit text, and the getters tested above turn such failures into the
// default and a log line.
TEST(CacheConfigValueTest, ConvertsOnlyExactTexts) {
    using Halvorin::FirebaseManagerNS::CacheConfigValue;
    using Halvorin::FirebaseManagerNS::FormatError;
    EXPECT_TRUE(CacheConfigValue("k", "true").BooleanValue());
    EXPECT_FALSE(CacheConfigValue("k", "false").BooleanValue());
    EXPECT_THROW(CacheConfigValue("k", "True").BooleanValue(), FormatError);
    EXPECT_THROW(CacheConfigValue("k", "1").BooleanValue(), FormatError);
    // Spaces around a whole number and a minus sign are accepted, but a fraction is refused and
    // not rounded.
    EXPECT_EQ(CacheConfigValue("k", " -12 ").LongValue(), -12);
    EXPECT_THROW(CacheConfigValue("k", "1.5").LongValue(), FormatError);
    EXPECT_DOUBLE_EQ(CacheConfigValue("k", "1.5e2").DoubleValue(), 150.0);
    // A comma is not taken as a decimal point, and the text is not read as 1 up to the comma.
    EXPECT_THROW(CacheConfigValue("k", "1,5").DoubleValue(), FormatError);
    EXPECT_THROW(CacheConfigValue("k", "").DoubleValue(), FormatError);
}

// ---- The stored cache ----------------------------------------------------------------

TEST_F(RemoteConfigTest, StoredTextAfterAFetchIsTheCompactForm) {
    // The value of "doc" is itself JSON. It has to stay a text with escaped quotes and must not
    // become a nested object, or it would no longer read back as the same string.
    remote->SetServerValues({{"flag", "true"}, {"n", "3"}, {"doc", R"({"a":1})"}});
    Run(FetchState::Success);
    // Comparing the full text fixes the layout as well: no spaces, and keys in the order given
    // (flag, n, doc) and not sorted, which would put doc first.
    EXPECT_EQ(StoredCache(),
              R"({"configData":{"flag":{"Key":"flag","Data":"true"},"n":{"Key":"n","Data":"3"},)"
              R"("doc":{"Key":"doc","Data":"{\"a\":1}"}}})");
}

// The cache with many keys: Set replaces in place, the stored text keeps the
// order and reads back the same, and text that is not UTF-8 or is nested too
// deep cannot lose or crash the cache.
TEST(CacheRemoteConfigData, ManyKeysRoundTripInOrder) {
    CacheRemoteConfigData data;
    constexpr int kKeys = 40000;
    // Keys go in from highest to lowest, so position i holds k(39999 - i): position 0 is k39999
    // and position 39876 is k123. If Set scanned the list each time, this loop alone would need
    // about 800 million comparisons.
    for (int i = kKeys - 1; i >= 0; --i) data.Set(CacheConfigValue("k" + std::to_string(i), std::to_string(i)));
    // k7 already exists, so its value changes in place and the size does not grow; the one extra
    // entry counted below is "bad".
    data.Set(CacheConfigValue("k7", "again"));
    data.Set(CacheConfigValue("bad", "\xff\xfe"));
    ASSERT_EQ(data.configData.size(), std::size_t(kKeys + 1));
    const auto back = CacheRemoteConfigData::FromJsonText(data.ToJsonText());
    ASSERT_EQ(back.configData.size(), data.configData.size());
    // The loop ends before the last entry, which is "bad". ASSERT stops at the first wrong
    // position instead of reporting thousands.
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(back.configData[i].Key, "k" + std::to_string(kKeys - 1 - i)) << i;
    EXPECT_EQ(back.Find("k7")->Data, "again");
    EXPECT_EQ(back.Find("k123")->Data, "123");
    // Each of the two invalid bytes comes back as one replacement character, so the entry
    // survives, though its original bytes do not.
    EXPECT_EQ(back.Find("bad")->Data, "\xEF\xBF\xBD\xEF\xBF\xBD");
    // An absent key gives a null pointer, so callers have to check before they read Data.
    EXPECT_EQ(back.Find("missing"), nullptr);
    data.Clear();
    // Clear must also empty whatever Find searches. Otherwise k7 would still be found, and the
    // next Set would try to replace an entry that is gone.
    EXPECT_EQ(data.Find("k7"), nullptr);
    data.Set(CacheConfigValue("k7", "x"));
    EXPECT_EQ(data.configData.size(), 1u);

    // The brackets balance and sit in a field the cache does not use, so the text is well formed
    // and only its depth of 50000 can make it fail.
    const std::string deep = R"({"configData":{"k":{"Key":"k","Data":"v","x":)" + std::string(50000, '[') +
                             std::string(50000, ']') + "}}}";
    EXPECT_THROW(CacheRemoteConfigData::FromJsonText(deep), std::exception);
    // Valid JSON of the wrong shape throws too: configData must be an object, not a list.
    EXPECT_THROW(CacheRemoteConfigData::FromJsonText(R"({"configData":[]})"), std::exception);
}

TEST_F(RemoteConfigTest, ADeeplyNestedStoredCacheIsDiscardedAndReseeded) {
    Settings::SetString(CacheRemoteConfig::PREF_KEY,
                        R"({"configData":{"num":{"Key":"num","Data":"11","x":)" + std::string(50000, '[') +
                            std::string(50000, ']') + "}}}");
    Run(FetchState::Unset);
    // The stored text holds a readable "num" of 11, yet the answer is 5. One unacceptable part
    // discards the whole text, and the defaults are loaded in its place.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 5);
    EXPECT_TRUE(log.Contains("nested deeper than 256"));
}

// Defaults stay in memory only. A stored cache prevents seeding, as the next test shows, so saved
// defaults would block changed ones on a later start.
TEST_F(RemoteConfigTest, SeededDefaultsAreNotSaved) {
    Run(FetchState::Unset);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 5);
    EXPECT_FALSE(Settings::HasKey(CacheRemoteConfig::PREF_KEY));
}

TEST_F(RemoteConfigTest, FailedFetchKeepsThePreviousCache) {
    const std::string previous = R"({"configData":{"num":{"Key":"num","Data":"11"}}})";
    // The text is stored before Run because the helper reads it when it starts.
    Settings::SetString(CacheRemoteConfig::PREF_KEY, previous);
    Run(FetchState::Failed);
    // The failed fetch must leave the stored text exactly as it was, and its 11 must win over the
    // default 5 for the same key.
    EXPECT_EQ(StoredCache(), previous);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 11);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("require_internet", false));  // not seeded over a stored cache
}

TEST_F(RemoteConfigTest, CorruptStoredTextIsDiscardedAndReseeded) {
    // This text lacks its last closing brace, and the entry has no Data field.
    Settings::SetString(CacheRemoteConfig::PREF_KEY, R"({"configData":{"num":{"Key":"num"}})");
    Run(FetchState::Unset);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 5);
    EXPECT_TRUE(log.Contains("Discarding the stored remote-config cache"));
    // The corrupt text is removed from the settings, not just ignored, and the defaults that
    // replace it in memory are not written back.
    EXPECT_FALSE(Settings::HasKey(CacheRemoteConfig::PREF_KEY));
}

TEST_F(RemoteConfigTest, MalformedDefaultsAssetIsNamedAndIgnored) {
    // Data is the number 5 instead of the text "5". The asset is then ignored, so the getter below
    // gives the caller's 1, and the log names the file, the entry and the field.
    WriteDefaults(R"([{"Key":"num","Data":5}])");
    Run(FetchState::Unset);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 1);
    EXPECT_TRUE(log.Contains("DefaultConfigValue.json: field configValues[0].Data must be a text"));
}

// ---- Fetch cycle -------------------------------------------------------------------------

TEST_F(RemoteConfigTest, WaitersAreAnsweredOnceBeforeAndAtOnceAfter) {
    // Automatic completion from SetUp is turned off so that the test can hold the cycle between
    // its steps.
    remote->SetAutoComplete(false);
    Run(FetchState::Unset);
    int calls = 0;
    bool outcome = false;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object*, bool ok) {
        ++calls;
        outcome = ok;
    });
    MakeAnalytics(DependencyStatus::Available);
    Frames(2);
    EXPECT_EQ(calls, 0);
    // Fetch and activation are completed one after the other from another thread. The frames after
    // each let the main thread take the result and move to the next step.
    remote->CompleteFetches(/*onOtherThread=*/true);
    Frames(2);
    remote->CompleteActivations(true);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(log.Contains("Fetch async done"));

    int late = 0;
    // The outcome is known by now, so the waiter is answered inside this call. Only a single true
    // gives 1.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object*, bool ok) { late += ok; });
    EXPECT_EQ(late, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
    // One recorded expiration means one fetch: the late waiter did not start another.
    EXPECT_EQ(remote->FetchExpirations().size(), 1u);
}

TEST_F(RemoteConfigTest, AnalyticsNotReadyAnswersWaitersFalse) {
    int before = 0, after = 0;
    // A false answer adds 1 and a true one adds 10, so a total of 1 can only mean a single false;
    // two false answers would give 2.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object*, bool ok) { before += ok ? 10 : 1; });
    MakeAnalytics(DependencyStatus::UnavailableMissing);
    // The helper is created after the "not ready" answer: it must still answer.
    FirebaseRemoteConfigHelper::instance();
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object*, bool ok) { after += ok ? 10 : 1; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // No expiration was recorded, so the service was not asked to fetch at all.
    EXPECT_TRUE(remote->FetchExpirations().empty());
}

TEST_F(RemoteConfigTest, ErrorCodeOneSendsAnEvent) {
    int failed = 0;
    // The waiter is registered before Run, which carries the fetch to its failure, and it must
    // still be answered exactly once.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([&](engine::Object*, bool ok) { failed += !ok; });
    Run(FetchState::Failed);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("Firebase Error: code 1, the network is not reachable"));
    // Code 1 is reported as an analytics event with the code in its name and the message as
    // parameter. The crash reporter gets no log line for it, unlike the codes in the next test.
    ASSERT_EQ(CountEvents("FirebaseRCH_Fetch_ErrorCode_1"), 1);
    for (auto& e : analytics->Events()) {
        if (e.name == "FirebaseRCH_Fetch_ErrorCode_1") {
            EXPECT_EQ(e.parameters, std::vector<AnalyticsParameter>{AnalyticsParameter("message", "the network is not reachable")});
        }
    }
    EXPECT_TRUE(crash->Logs().empty());
}

TEST_F(RemoteConfigTest, OtherErrorCodesGoToTheCrashReporter) {
    RegisterHelperTemplate(CacheSetting::Yes);
    // The steps of Run are written out here because its Failed state would set code 1 over this
    // one.
    remote->SetFetchError({2, "garbled answer"});
    FirebaseRemoteConfigHelper::instance();
    MakeAnalytics(DependencyStatus::Available);
    Frames(5);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_EQ(crash->Logs(), std::vector<std::string>{"Firebase Error: code 2, garbled answer"});
    // Code 2 leaves both a log line and an exception with the crash reporter, and no analytics
    // event for code 1.
    ASSERT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(crash->Exceptions()[0].message, "garbled answer");
    EXPECT_EQ(CountEvents("FirebaseRCH_Fetch_ErrorCode_1"), 0);
}

TEST_F(RemoteConfigTest, ActivationFailureIsAFailedFetch) {
    // The fetch itself succeeds, and only the step that makes its values live fails.
    remote->SetActivateError(engine::platform::RemoteConfigError{4, "disk full"});
    Run(FetchState::Success);
    EXPECT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_TRUE(log.Contains("Fetch async failed. Either because Firebase fetch failed or an exception was thrown in callbacks"));
    // The server's 7 was fetched but not activated, so the answer is still the seeded 5.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 5);
}

struct ExpirationCase {
    std::string name;
    bool devBuild;
    std::chrono::seconds expected;
    friend void PrintTo(const ExpirationCase& c, std::ostream* os) { *os << c.name; }
};

class ExpirationTest : public RemoteConfigTest, public ::testing::WithParamInterface<ExpirationCase> {};

TEST_P(ExpirationTest, FetchUsesTheBuildsExpiration) {
    engine::Application::SetDevBuildOverride(GetParam().devBuild);
    Run(FetchState::Success);
    // Comparing the whole list checks the duration and also that there was exactly one fetch.
    EXPECT_EQ(remote->FetchExpirations(), std::vector<std::chrono::seconds>{GetParam().expected});
}

// Zero seconds lets no earlier fetch count as fresh, while release builds may reuse values for 12
// hours, which converts to 43200 seconds.
INSTANTIATE_TEST_SUITE_P(Builds, ExpirationTest,
                         ::testing::Values(ExpirationCase{"Development", true, std::chrono::seconds(0)},
                                           ExpirationCase{"Release", false, std::chrono::hours(12)}));

TEST_F(RemoteConfigTest, TokenGoesToTheClipboardOnlyInDevelopmentWithTheSwitchOn) {
    // The id is set before the helper exists, so it is there when the helper asks for it during
    // its start.
    installationId->id = std::string("token-abc123");
    RegisterHelperTemplate(CacheSetting::Yes, /*showToken=*/true);
    auto* helper = FirebaseRemoteConfigHelper::instance();
    // The build kind is not set in this test, so it depends on the one the shared fixture leaves
    // in place.
    MakeAnalytics(DependencyStatus::Available);
    Frames(5);
    EXPECT_EQ(helper->GetFirebaseInstallationId(), std::optional<std::string>("token-abc123"));
    EXPECT_EQ(clipboard->GetText(), std::optional<std::string>("token-abc123"));
    // The token may reach the clipboard but must not show up in the log.
    EXPECT_FALSE(log.Contains("token-abc123"));
}

TEST_F(RemoteConfigTest, ReleaseBuildKeepsTheTokenOffTheClipboard) {
    engine::Application::SetDevBuildOverride(false);
    RegisterHelperTemplate(CacheSetting::Yes, /*showToken=*/true);
    FirebaseRemoteConfigHelper::instance();
    MakeAnalytics(DependencyStatus::Available);
    Frames(5);
    // Counting writes is stricter than reading the text back, as it would also notice an empty
    // text being written.
    EXPECT_EQ(clipboard->Writes(), 0);
}

TEST_F(RemoteConfigTest, GetterBeforeAnyHelperUsesTheDesignersTemplate) {
    // No instance exists yet, so the getter itself has to bring up the helper from its template.
    // The 5 shows that the template's cache setting was used, since a helper with its cache off
    // would give 1.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("num", 1), 5);  // the template's cache is on
    EXPECT_FALSE(log.Contains("new instance will be created"));
    EXPECT_EQ(FirebaseRemoteConfigHelper::instance()->_cacheConfig, CacheSetting::Yes);
}

TEST_F(RemoteConfigTest, GameDataReaderAnswersThroughTheHelper) {
    Run(FetchState::Success);
    // The game-data reader is given the address of the helper's reader, so its calls end in the
    // same tiers: 7 is the live value of "num".
    OrvanGames::RemoteConfigReader::Install(&FirebaseRemoteConfigHelper::Reader());
    EXPECT_EQ(OrvanGames::RemoteConfigReader::GetInt("num", 0), 7);
    // This key is neither on the fake server nor in the test defaults, so the caller's 0 comes
    // back.
    EXPECT_EQ(OrvanGames::RemoteConfigReader::GetInt("theme_config", 0), 0);
}

// ---- Over the desktop stand-in, with the shipped content -----------------------------------

TEST_F(RemoteConfigTest, DesktopServerFileAndShippedDefaults) {
    // SetUp prepared small test defaults. Moving the content root and resetting the cache makes
    // the helper load the shipped defaults instead.
    engine::Resources::SetContentRoot(BRICKHATCH_CONTENT_DIR);
    CacheRemoteConfig::ResetForTests();
    engine::platform::DesktopRemoteConfig::Options o;
    o.serverFile = std::string(BRICKHATCH_CONTENT_DIR) + "/remote-config.json";
    // State goes to the test's own data folder, so the run does not write into the shipped
    // content.
    o.stateFile = dataDir + "/remote-config-state.json";
    o.latency = std::chrono::milliseconds(0);
    auto desktop = std::make_shared<engine::platform::DesktopRemoteConfig>(o);
    // The service has to be replaced before the helper is created, because the helper's fetch goes
    // to whichever one is installed.
    Platform::InstallRemoteConfig(desktop);

    FirebaseRemoteConfigHelper::instance();
    // Before the fetch: the shipped defaults; "show_ad_stage_played" keeps each reader's own default.
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("require_internet", false));
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("show_policy_on_start", false));
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("show_ad_mid_level_stage", 0), 3);
    // The shipped value is 0 and the caller's default is 9, so a stored zero counts as a value and
    // not as a missing key.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("theme_config", 9), 0);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("show_ad_stage_played", 2), 2);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("show_ad_stage_played", 3), 3);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("ad_time_out", 0), 7);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("is_using_collapsible", false));

    MakeAnalytics(DependencyStatus::Available);
    for (int i = 0; i < 500 && !FirebaseRemoteConfigHelper::HasInitialized(false); ++i) {
        desktop->Flush();
        Frames(1);
    }
    ASSERT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
    // The same call returned its own default 3 before the fetch; the 2 now comes from the server
    // file.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("show_ad_stage_played", 3), 2);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("time_between_inter_sec", 0), 20);
    // The auto variable holds its own copy of the cache, so the pointers returned by Find stay
    // valid through the checks below.
    auto cache = CacheRemoteConfig::Data();
    ASSERT_NE(cache.Find("require_internet"), nullptr);
    EXPECT_EQ(cache.Find("require_internet")->Data, "true");
    EXPECT_EQ(cache.Find("show_ad_mid_level_stage")->Data, "3");
    // A whole JSON document is kept as one text value, and only its start is compared.
    EXPECT_THAT(cache.Find("ads_id_config")->Data, ::testing::StartsWith(R"({"Is_Using_Custom_ID":false,)"));
    EXPECT_THAT(StoredCache(), ::testing::HasSubstr(R"("show_ad_stage_played":{"Key":"show_ad_stage_played","Data":"2"})"));
}

}  // namespace
}  // namespace servicestest
