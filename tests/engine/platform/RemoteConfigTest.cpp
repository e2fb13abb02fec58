// The desktop remote configuration: latency without sleeping, server-file
// errors reaching the caller, the cache expiration across runs, conversions.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "PlatformTestUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopRemoteConfig.h"

using namespace engine::platform;
using namespace std::chrono_literals;

namespace {

// What the worker handed back, guarded for the hop between threads.
struct Answers {
    std::mutex m;
    std::condition_variable cv;
    std::vector<FetchResult> fetches;
    std::vector<ActivateResult> activations;
    // One entry for each fetch, at the same index as its result in fetches.
    std::vector<std::thread::id> threads;

    // The callback keeps a pointer to this object, so an Answers must outlive any request that can
    // still be answered.
    IRemoteConfig::FetchCallback OnFetch() {
        return [this](const FetchResult& r) {
            std::lock_guard l(m);
            fetches.push_back(r);
            threads.push_back(std::this_thread::get_id());
            cv.notify_all();
        };
    }
    IRemoteConfig::ActivateCallback OnActivate() {
        return [this](const ActivateResult& r) {
            std::lock_guard l(m);
            activations.push_back(r);
            cv.notify_all();
        };
    }
    // Takes the lock because a test may ask while the worker is still busy; the vectors are read
    // directly only after a Flush or once the configuration is gone.
    std::size_t FetchCount() {
        std::lock_guard l(m);
        return fetches.size();
    }
};

// Runs the configuration against a server file, a clock, a network switch and a latency that the
// test controls. The files and the clock belong to the fixture and not to one configuration, so a
// test can build several in turn and treat them as successive runs of the game.
class RemoteConfigTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        dir = bhtest::TempFolder("rc");
        server = dir + "/server.json";
        latency = std::make_shared<ManualLatency>();
    }
    // Each call stands for a new run: the state file has the same path every time, so a later
    // configuration can find what an earlier one stored.
    std::unique_ptr<DesktopRemoteConfig> Make(std::chrono::milliseconds lat = 250ms) {
        DesktopRemoteConfig::Options o;
        o.serverFile = server;
        o.stateFile = dir + "/state.json";
        o.latency = lat;
        o.waiter = latency;
        // Reads the fixture's clock at each call, so moving now also affects a configuration that
        // already exists.
        o.now = [this] { return now.load(); };
        o.online = [this] { return online.load(); };
        return std::make_unique<DesktopRemoteConfig>(o);
    }
    // Fetch (releasing the latency when the server is asked), then activate.
    void FetchAndActivate(DesktopRemoteConfig& rc, std::chrono::seconds expiration, Answers& a) {
        rc.Fetch(expiration, a.OnFetch());
        latency->Release();  // harmless when the cache answers: the ticket is used by a later wait
        // The fetch has to be finished before Activate is called, since activation makes the
        // fetched values live.
        rc.Flush();
        rc.Activate(a.OnActivate());
        rc.Flush();
    }

    std::string dir, server;
    std::shared_ptr<ManualLatency> latency;
    // In seconds, so adding 3600 is one hour. Atomic, like online, because the configuration may
    // read it from its worker.
    std::atomic<std::int64_t> now{1'700'000'000};
    std::atomic<bool> online{true};
};

TEST_F(RemoteConfigTest, TheFetchCompletesOnTheWorkerOnlyAfterTheLatency) {
    bhtest::WriteText(server, R"({"require_internet": false, "show_ad_stage_played": 4})");
    auto rc = Make(750ms);
    Answers a;
    rc->Fetch(0s, a.OnFetch());
    // Returns once the worker is really waiting; without it the zero count below could merely mean
    // that the worker had not started.
    latency->AwaitWaiting(1);
    EXPECT_EQ(a.FetchCount(), 0u);  // the worker is held inside the latency
    // The waiter notes the length it was asked for, so the 750 ms are checked without spending
    // them.
    EXPECT_EQ(latency->Requested(), std::vector<std::chrono::milliseconds>{750ms});
    latency->Release();
    rc->Flush();
    ASSERT_EQ(a.FetchCount(), 1u);
    EXPECT_TRUE(a.fetches[0].Ok());
    EXPECT_NE(a.threads[0], std::this_thread::get_id());

    // Fetched values are not live until activated.
    EXPECT_EQ(rc->GetValue("show_ad_stage_played").Source(), RemoteConfigSource::Static);
    rc->Activate(a.OnActivate());
    rc->Flush();
    ASSERT_EQ(a.activations.size(), 1u);
    EXPECT_TRUE(a.activations[0].activated);
    EXPECT_EQ(rc->GetValue("show_ad_stage_played").LongValue(), 4);
    EXPECT_EQ(rc->GetValue("require_internet").BooleanValue(), false);
}

TEST_F(RemoteConfigTest, ServerProblemsReachTheCallerAsErrorsWithCodeAndMessage) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nullopt: no file
        bool online;
        // Code 1 is expected when the file cannot be reached, code 2 when it was read but its
        // content was refused.
        int code;
        // A fragment the message must contain; for the null value it is the name of the offending
        // key.
        const char* inMessage;
    } cases[] = {
        {"missing file", std::nullopt, true, 1, "server.json"},
        {"malformed json", std::string(R"({"a": 1,)"), true, 2, "not valid JSON"},
        {"not an object", std::string("[1, 2]"), true, 2, "JSON object"},
        {"null value", std::string(R"({"a": null})"), true, 2, "'a'"},
        {"offline", std::string(R"({"a": 1})"), false, 1, "not reachable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, which the missing-file case would otherwise find.
        std::filesystem::remove(server);
        if (c.file) bhtest::WriteText(server, *c.file);
        // Set in each case because the switch belongs to the fixture and keeps its value between
        // cases.
        online = c.online;
        auto rc = Make();
        Answers a;
        FetchAndActivate(*rc, 0s, a);
        ASSERT_EQ(a.fetches.size(), 1u);
        ASSERT_TRUE(a.fetches[0].error);
        EXPECT_EQ(a.fetches[0].error->code, c.code);
        EXPECT_NE(a.fetches[0].error->message.find(c.inMessage), std::string::npos) << a.fetches[0].error->message;
        // Nothing half-fetched becomes active.
        ASSERT_EQ(a.activations.size(), 1u);
        EXPECT_FALSE(a.activations[0].activated);
        // Holds for each case although they share one state file, because none of the fetches
        // succeeds and leaves values behind.
        EXPECT_TRUE(rc->GetAll().empty());
    }
}

TEST_F(RemoteConfigTest, InsideTheExpirationTheLastFetchedValuesServeWithoutReadingTheFile) {
    bhtest::WriteText(server, R"({"theme_config": 1})");
    {
        auto first = Make();
        Answers a;
        // Fills the state file that the second run is served from.
        FetchAndActivate(*first, kReleaseCacheExpiration, a);
        ASSERT_TRUE(a.fetches.at(0).Ok());
        EXPECT_EQ(first->ServerReads(), 1);
    }
    // The next run, an hour later: the server changed, and even broke.
    bhtest::WriteText(server, R"({"theme_config": 2)");
    now += 3600;
    {
        auto second = Make();
        Answers a;
        FetchAndActivate(*second, kReleaseCacheExpiration, a);
        ASSERT_TRUE(a.fetches.at(0).Ok());
        EXPECT_TRUE(a.fetches[0].fromCache);
        // The counter belongs to one configuration, so zero means this run never read the server
        // file, which is not even valid JSON at this point.
        EXPECT_EQ(second->ServerReads(), 0);
        EXPECT_EQ(second->GetValue("theme_config").LongValue(), 1);
    }
    bhtest::WriteText(server, R"({"theme_config": 2})");
    struct Case {
        const char* name;
        // Seconds added to the shared clock. The cases build on each other: the second moves 12 *
        // 3600 = 43200 seconds on from where the first one stopped.
        std::int64_t advance;
        std::chrono::seconds expiration;
    } cases[] = {
        {"expiration zero always asks the server", 0, 0s},
        {"past 12 hours the server is asked", 12 * 3600, kReleaseCacheExpiration},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now += c.advance;
        auto rc = Make();
        Answers a;
        FetchAndActivate(*rc, c.expiration, a);
        ASSERT_TRUE(a.fetches.at(0).Ok());
        // The value 2 exists only in the server file, so together with the read count this shows
        // that the stored 1 was passed over.
        EXPECT_FALSE(a.fetches[0].fromCache);
        EXPECT_EQ(rc->ServerReads(), 1);
        EXPECT_EQ(rc->GetValue("theme_config").LongValue(), 2);
    }
}

// A successful fetch, a failed one 13 hours later and a third 60 seconds after that. If the
// failure had restarted the window, the stored values would look 60 seconds old and "a" would be
// served; their real age is 13 * 3600 + 60 = 46860 seconds, so the server is asked and "b"
// arrives.
TEST_F(RemoteConfigTest, AFailedFetchDoesNotRestartTheExpirationWindow) {
    bhtest::WriteText(server, R"({"k": "a"})");
    { Answers a; auto rc = Make(); FetchAndActivate(*rc, kReleaseCacheExpiration, a); }
    now += 13 * 3600;
    std::filesystem::remove(server);
    { Answers a; auto rc = Make(); FetchAndActivate(*rc, kReleaseCacheExpiration, a); ASSERT_TRUE(a.fetches.at(0).error); }
    bhtest::WriteText(server, R"({"k": "b"})");
    now += 60;
    Answers a;
    auto rc = Make();
    FetchAndActivate(*rc, kReleaseCacheExpiration, a);
    EXPECT_EQ(rc->ServerReads(), 1);
    EXPECT_EQ(rc->GetValue("k").StringValue(), "b");
}

TEST_F(RemoteConfigTest, ADamagedStateFileCostsOnlyARealFetch) {
    bhtest::WriteText(dir + "/state.json", "{garbage");
    bhtest::WriteText(server, R"({"k": "v"})");
    Answers a;
    auto rc = Make();
    // The long expiration would allow a cached answer, so the one server read is owed to the
    // unreadable state file alone.
    FetchAndActivate(*rc, kReleaseCacheExpiration, a);
    ASSERT_TRUE(a.fetches.at(0).Ok());
    EXPECT_EQ(rc->ServerReads(), 1);
    EXPECT_EQ(rc->GetValue("k").StringValue(), "v");
}

TEST_F(RemoteConfigTest, ShuttingDownAnswersAWaitingFetchAsCancelled) {
    bhtest::WriteText(server, R"({"k": 1})");
    // Declared outside the inner block because the callback runs while the configuration is being
    // destroyed and writes into this object.
    Answers a;
    {
        auto rc = Make();
        rc->Fetch(0s, a.OnFetch());
        // Makes sure the fetch is inside its latency; destroyed any earlier, the configuration
        // might not have started on it.
        latency->AwaitWaiting(1);
    }  // destroyed while the worker waits out the latency
    ASSERT_EQ(a.fetches.size(), 1u);
    ASSERT_TRUE(a.fetches[0].error);
    EXPECT_EQ(a.fetches[0].error->code, static_cast<int>(RemoteConfigErrorCode::Cancelled));
}

TEST_F(RemoteConfigTest, AllValuesListRemoteOnesInServerOrderThenDefaults) {
    bhtest::WriteText(server,
                      R"({"zeta": "z", "alpha": true, "ads_id_config": {"banner": "b1"}, "ratio": 0.5, "n": 3})");
    auto rc = Make();
    // "alpha" is also on the server with another value, which must win; "only_default" is not
    // there and must be appended.
    rc->SetDefaults({{"alpha", "false"}, {"only_default", "d"}});
    Answers a;
    FetchAndActivate(*rc, 0s, a);
    auto all = rc->GetAll();
    std::vector<std::string> keys, texts;
    for (auto& [k, v] : all) {
        keys.push_back(k);
        texts.push_back(v.StringValue());
    }
    // Five server keys in file order, then the one key known only as a default; "alpha" is listed
    // once, in its server place.
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "ads_id_config", "ratio", "n", "only_default"}));
    // Values come back as text: the boolean as true, the object as compact JSON without the spaces
    // of the file.
    EXPECT_EQ(texts, (std::vector<std::string>{"z", "true", R"({"banner":"b1"})", "0.5", "3", "d"}));
    EXPECT_EQ(all.back().second.Source(), RemoteConfigSource::Default);
    EXPECT_EQ(rc->GetValue("only_default").Source(), RemoteConfigSource::Default);
    EXPECT_EQ(rc->GetValue("alpha").Source(), RemoteConfigSource::Remote);
    // Activating the same values again changes nothing.
    FetchAndActivate(*rc, 0s, a);
    EXPECT_FALSE(a.activations.back().activated);
}

// Hostile server files: each fails the fetch with a reason (or leaves one
// value out), crashes nothing, reads no more than the limit, and names no
// local folder in the message that goes to analytics.
TEST_F(RemoteConfigTest, HostileServerFilesAreRefusedWithAReasonAndNoLocalPath) {
    // The brackets are balanced, so the text is well-formed JSON and the depth is the only reason
    // to refuse it.
    const std::string deep = "{\"theme_config\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string large = "{\"k\": \"";
    // The filler alone is as long as the limit, so the key and the quotes around it push the file
    // over.
    large.append(DesktopRemoteConfig::kMaxServerFileBytes, 'x');
    large += "\"}";
    struct Case {
        const char* name;
        std::string file;  // empty: the server file is /dev/zero
        const char* inMessage;
    } cases[] = {
        {"a value nested 100,000 deep", deep, "nested deeper than 256"},
        {"a file over the size limit", large, "larger than"},
        {"an endless file", "", "larger than"},
        {"no file", "(none)", "cannot read the server file"},
        {"malformed", "{\"a\": [1, 2}", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(server);
        // Built by hand because Make() always uses the server path of the fixture, and one case
        // has to read from another.
        DesktopRemoteConfig::Options o;
        // /dev/zero never ends, so this case finishes only if reading stops at the limit.
        o.serverFile = c.file.empty() ? "/dev/zero" : server;
        // The "(none)" marker writes nothing, and since the file was just removed, the fetch finds
        // no file.
        if (!c.file.empty() && c.file != "(none)") bhtest::WriteText(server, c.file);
        o.stateFile = dir + "/state.json";
        o.waiter = latency;
        o.now = [this] { return now.load(); };
        DesktopRemoteConfig rc(o);
        Answers a;
        FetchAndActivate(rc, 0s, a);
        ASSERT_EQ(a.fetches.size(), 1u);
        ASSERT_TRUE(a.fetches[0].error);
        const std::string& message = a.fetches[0].error->message;
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
        // Looks for the test's folder and for /dev because those are the two places the server
        // file can be in here.
        EXPECT_EQ(message.find(dir), std::string::npos) << message;
        EXPECT_EQ(message.find("/dev"), std::string::npos) << message;
        // Keeps the message short even when the file is huge, so the content cannot be copied into
        // it wholesale.
        EXPECT_LT(message.size(), 400u);
        EXPECT_TRUE(rc.GetAll().empty());
    }
}

TEST_F(RemoteConfigTest, AValueOverTheSizeLimitIsLeftOutAndTheOthersServe) {
    // Exactly as many characters as the constant says, which is already too large to be served.
    const std::string huge(DesktopRemoteConfig::kMaxValueBytes, 'x');
    bhtest::WriteText(server, "{\"a\": 1, \"big\": \"" + huge + "\", \"b\": \"two\"}");
    auto rc = Make();
    rc->SetDefaults({{"big", "small default"}});
    Answers a;
    FetchAndActivate(*rc, 0s, a);
    ASSERT_TRUE(a.fetches.at(0).Ok());
    EXPECT_EQ(rc->GetValue("a").StringValue(), "1");
    EXPECT_EQ(rc->GetValue("b").StringValue(), "two");
    // The dropped value behaves as if the server had never sent it, so the default shows through.
    EXPECT_EQ(rc->GetValue("big").StringValue(), "small default");
    EXPECT_EQ(rc->GetValue("big").Source(), RemoteConfigSource::Default);
}

// Many keys go through the linear paths: the order is the server's, a
// repeated key keeps its first place and its last value, and the memo of the
// fetch reads back the same.
TEST_F(RemoteConfigTest, ManyKeysKeepTheServersOrderThroughFetchAndMemo) {
    constexpr int kKeys = 40000;
    std::string file = "{";
    // Written from the highest number down, so the file order differs from a sorted one and
    // sorting by key would be noticed.
    for (int i = kKeys - 1; i >= 0; --i) file += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // The second "key7" must not add an entry: it keeps index 39999 - 7 = 39992 and takes the
    // value "again". With "nested" at the end there are 40001 keys.
    file += "\"key7\": \"again\", \"nested\": {\"z\": 1, \"a\": [true, null]}}";
    bhtest::WriteText(server, file);
    std::vector<std::string> expectedKeys;
    for (int i = kKeys - 1; i >= 0; --i) expectedKeys.push_back("key" + std::to_string(i));
    expectedKeys.push_back("nested");
    // Used for both the fetched and the remembered values, so the two have to agree in order and
    // content.
    auto check = [&](DesktopRemoteConfig& rc) {
        auto all = rc.GetAll();
        ASSERT_EQ(all.size(), expectedKeys.size());
        // Stops at the first wrong key; a check that carried on could report tens of thousands of
        // them.
        for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].first, expectedKeys[i]) << i;
        EXPECT_EQ(rc.GetValue("key7").StringValue(), "again");
        EXPECT_EQ(rc.GetValue("key12345").StringValue(), "12345");
        // The inner order counts too: "z" stays before "a".
        EXPECT_EQ(rc.GetValue("nested").StringValue(), R"({"z":1,"a":[true,null]})");
    };
    {
        auto rc = Make();
        Answers a;
        FetchAndActivate(*rc, kReleaseCacheExpiration, a);
        ASSERT_TRUE(a.fetches.at(0).Ok());
        check(*rc);
    }
    // The clock has not moved, so this run is served from the state file, as the zero server reads
    // below confirm.
    auto again = Make();
    Answers a;
    FetchAndActivate(*again, kReleaseCacheExpiration, a);
    ASSERT_TRUE(a.fetches.at(0).fromCache);
    EXPECT_EQ(again->ServerReads(), 0);
    check(*again);
}

// A memo whose last fetch time lies in the future or outside the range of
// times would be fresh for ever (or overflow the age): the server is asked.
TEST_F(RemoteConfigTest, AMemoFromTheFutureOrOutOfRangeIsStale) {
    bhtest::WriteText(server, R"({"k": "server"})");
    struct Case {
        const char* name;
        // Kept as text and pasted into the JSON as it stands, because one of the values does not
        // fit in 64 bits and another is not a whole number.
        std::string time;
    } cases[] = {
        {"the smallest 64-bit time", "-9223372036854775808"},
        {"before the epoch", "-5"},
        {"an hour in the future", std::to_string(now.load() + 3600)},
        {"beyond 64 bits", "18446744073709551615"},
        {"not a whole number", "1.5e9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the fetch of the case before can have replaced it. The
        // values "memo" and "server" tell which source answered.
        bhtest::WriteText(dir + "/state.json", "{\"lastFetchTime\": " + c.time + ", \"values\": {\"k\": \"memo\"}}");
        auto rc = Make();
        Answers a;
        // The long expiration matters: with zero the server would be asked whatever the stored
        // time says.
        FetchAndActivate(*rc, kReleaseCacheExpiration, a);
        ASSERT_TRUE(a.fetches.at(0).Ok());
        EXPECT_FALSE(a.fetches[0].fromCache);
        EXPECT_EQ(rc->ServerReads(), 1);
        EXPECT_EQ(rc->GetValue("k").StringValue(), "server");
    }
    // A memo nested too deep is ignored the same way.
    bhtest::WriteText(dir + "/state.json", "{\"lastFetchTime\": 1, \"values\": {\"k\": " + std::string(50000, '[') +
                                               std::string(50000, ']') + "}}");
    auto rc = Make();
    Answers a;
    FetchAndActivate(*rc, kReleaseCacheExpiration, a);
    EXPECT_EQ(rc->ServerReads(), 1);
}

TEST(RemoteConfigValue, ConversionsOfText) {
    struct Case {
        const char* text;
        // Only whole numbers in range convert: 9223372036854775807 is the largest, one more gives
        // nothing, and so do "0.5" and "1e3".
        std::optional<std::int64_t> asLong;
        // Wider than the integer conversion, since "1e3" is 1000 and numbers past 64 bits pass,
        // but "nan" and trailing letters as in "12abc" are refused.
        std::optional<double> asDouble;
        // Takes words such as "true", "True" and "off"; of the numbers listed only "1" and "0"
        // convert, while "3" gives nothing.
        std::optional<bool> asBool;
    } cases[] = {
        {"3", 3, 3.0, std::nullopt},
        {" -12 ", -12, -12.0, std::nullopt},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
        {"0.5", std::nullopt, 0.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"true", std::nullopt, std::nullopt, true},
        {"True", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        RemoteConfigValue v(c.text, RemoteConfigSource::Remote);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.DoubleValue(), c.asDouble);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
    }
    // A default-constructed value answers with 0, false and empty text, whereas the empty remote
    // text in the table converts to nothing.
    RemoteConfigValue none;
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.BooleanValue(), false);
    EXPECT_EQ(none.StringValue(), "");
}

}  // namespace
