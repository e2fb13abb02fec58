// The analytics front: name rules, the not-ready behaviour of each operation,
// the readiness answer carried from a worker thread, and calls from other threads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ServicesFixture.h"

namespace servicestest {
namespace {

using ::testing::HasSubstr;

class FirebaseManagerTest : public ServicesTest {};

// ---- Name rules -------------------------------------------------------------

enum class Overload { NoParameter, StringValue, Array };

// The overload decides which fields count: NoParameter reads only the event name, while the other
// two also pass paramName and value on.
struct NameCase {
    std::string name;
    std::string eventName;
    std::string paramName;
    std::string value;
    Overload overload;
    bool devBuild;
    std::string expectedReport;  // empty: nothing reported
    // GoogleTest finds this friend by argument lookup and shows the short case name in failure
    // output instead of dumping the whole struct.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// The count is in copies, not bytes: 50 copies of a four-byte character give 200 bytes. A count of
// zero or less gives an empty text.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class NameCheckTest : public ServicesTest, public ::testing::WithParamInterface<NameCase> {};

// A breach is a report and not a refusal, so each case expects exactly one event under its
// unchanged name, even when that name has 41 characters or starts with a digit.
TEST_P(NameCheckTest, ReportsBreachesAndSendsTheEventAnyway) {
    const NameCase& c = GetParam();
    // The build kind has to be set before the event is logged, because the rules are applied in
    // development builds only; the last case logs k41 with the switch off and expects silence.
    engine::Application::SetDevBuildOverride(c.devBuild);
    MakeAnalytics(DependencyStatus::Available);
    // Lines written while the manager starts are dropped here, so the exception count below
    // belongs to the one LogEvent call.
    log.lines.clear();

    switch (c.overload) {
        case Overload::NoParameter: FirebaseManager::LogEvent(c.eventName); break;
        case Overload::StringValue: FirebaseManager::LogEvent(c.eventName, c.paramName, c.value); break;
        // The braces make a list of one parameter, which selects the array overload rather than
        // the text one.
        case Overload::Array: FirebaseManager::LogEvent(c.eventName, {AnalyticsParameter(c.paramName, c.value)}); break;
    }

    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, c.eventName);
    if (c.expectedReport.empty()) {
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
        EXPECT_TRUE(crash->Exceptions().empty());
    } else {
        // A breach must reach both sinks, the log and the crash reporter. The size assertion stops
        // the test before index 0 is read from an empty list.
        EXPECT_TRUE(log.Contains(c.expectedReport)) << "missing report: " << c.expectedReport;
        ASSERT_EQ(crash->Exceptions().size(), 1u);
        EXPECT_THAT(crash->Exceptions()[0].message, HasSubstr(c.expectedReport));
        // A substring is enough here, since a type name may carry a namespace or mangling around
        // it.
        EXPECT_THAT(crash->Exceptions()[0].type, HasSubstr("invalid_argument"));
    }
}

// One letter and 39 more make 40 characters, the longest name that passes. It starts with a
// letter, so the pattern rule cannot interfere with the length rule.
const std::string k40 = "a" + Repeat("b", 39);
// One letter and 40 more make 41, the first length over the limit.
const std::string k41 = "a" + Repeat("b", 40);
const std::string k101 = Repeat("v", 101);

// The cases sit on the edges of each rule. A character outside the basic plane counts as two
// units, so 50 of them give 100 and pass, while 51 give 102 and fail; 101 cannot be reached that
// way and is tested with plain letters. The array overload checks the event name but not the
// parameter value, which is why its report shows an empty param.
INSTANTIATE_TEST_SUITE_P(
    Rules, NameCheckTest,
    ::testing::Values(
        NameCase{"Name40Passes", k40, "", "", Overload::NoParameter, true, ""},
        NameCase{"Name41Exceeds", k41, "", "", Overload::NoParameter, true,
                 "Event '" + k41 + "', '' name exceeds 40 characters"},
        NameCase{"Param41Exceeds", "Main_Show", k41, "x", Overload::StringValue, true,
                 "Event 'Main_Show', '" + k41 + "' name exceeds 40 characters"},
        NameCase{"OneLetterFailsPattern", "A", "", "", Overload::NoParameter, true,
                 "Event 'A' with param '' contains invalid characters"},
        NameCase{"MainShowPasses", "Main_Show", "", "", Overload::NoParameter, true, ""},
        NameCase{"LeadingDigitFails", "1abc", "", "", Overload::NoParameter, true,
                 "Event '1abc' with param '' contains invalid characters"},
        NameCase{"Value101ThroughStringOverload", "Main_Show", "p1", k101, Overload::StringValue, true,
                 "Event 'Main_Show', 'p1', param value '" + k101 + "' exceeds 100 characters"},
        NameCase{"Value101ThroughArrayIsNotChecked", "Main_Show", "p1", k101, Overload::Array, true, ""},
        NameCase{"ArrayChecksTheEventName", "1abc", "p1", "x", Overload::Array, true,
                 "Event '1abc' with param '' contains invalid characters"},
        // 50 characters beyond the basic plane are 100 UTF-16 units (200 bytes): within the limit.
        NameCase{"Value100Utf16UnitsPasses", "Main_Show", "p1", Repeat("\xF0\x9F\x98\x80", 50), Overload::StringValue,
                 true, ""},
        NameCase{"Value102Utf16UnitsExceeds", "Main_Show", "p1", Repeat("\xF0\x9F\x98\x80", 51),
                 Overload::StringValue, true, "exceeds 100 characters"},
        NameCase{"ReleaseBuildChecksNothing", k41, "", "", Overload::NoParameter, false, ""}));

// The length is neither bytes nor characters: inputs of two and three bytes count as 1, and the
// four-byte one counts as 2.
TEST(FirebaseNameRules, CountsUtf16CodeUnits) {
    EXPECT_EQ(FirebaseManager::Utf16Length("abc"), 3u);
    EXPECT_EQ(FirebaseManager::Utf16Length("\xC3\xA9"), 1u);          // é
    EXPECT_EQ(FirebaseManager::Utf16Length("\xE2\x82\xAC"), 1u);      // €
    EXPECT_EQ(FirebaseManager::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // a surrogate pair
    // Two characters are the shortest name accepted; the single letter "A" fails in the table
    // above.
    EXPECT_TRUE(FirebaseManager::IsValidName("ab"));
    EXPECT_FALSE(FirebaseManager::IsValidName("a-b"));
    // A trailing newline must fail too, so the match has to reach the very end of the text and not
    // stop before a final line break.
    EXPECT_FALSE(FirebaseManager::IsValidName("ab\n"));
    EXPECT_FALSE(FirebaseManager::IsValidName("_ab"));
}

// ---- Not ready ---------------------------------------------------------------

struct NotReadyCase {
    std::string name;
    // The call is kept as a closure, so the overload is chosen where the case is written and the
    // test body stays the same for each operation.
    std::function<void()> call;
    bool printsNotReady;
    friend void PrintTo(const NotReadyCase& c, std::ostream* os) { *os << c.name; }
};

class NotReadyTest : public ServicesTest, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NotReadyTest, SendsNothingAndPrintsPerOperation) {
    // This is a known negative answer, which differs from readiness that was never set; the unset
    // state has its own message and test below.
    MakeAnalytics(DependencyStatus::UnavailableMissing);
    // Output from the failed dependency check is removed, so only the operation itself can print
    // the expected line.
    log.lines.clear();
    GetParam().call();
    EXPECT_TRUE(analytics->Events().empty());
    // The comparison works both ways: a case marked false fails if the line does appear.
    EXPECT_EQ(log.Contains("Firebase not ready"), GetParam().printsNotReady);
}

// The integer and double overloads drop the event silently, while the other operations also print
// the line. Code that looks for this message will therefore miss dropped numeric events.
INSTANTIATE_TEST_SUITE_P(
    Operations, NotReadyTest,
    ::testing::Values(
        NotReadyCase{"NoParameter", [] { FirebaseManager::LogEvent("Main_Show"); }, true},
        NotReadyCase{"String", [] { FirebaseManager::LogEvent("Main_Show", "p1", std::string("v")); }, true},
        NotReadyCase{"Integer", [] { FirebaseManager::LogEvent("Main_Show", "p1", std::int64_t{3}); }, false},
        NotReadyCase{"Double", [] { FirebaseManager::LogEvent("Main_Show", "p1", 0.5); }, false},
        NotReadyCase{"Array", [] { FirebaseManager::LogEvent("Main_Show", {AnalyticsParameter("p1", 1)}); }, true},
        NotReadyCase{"ScreenView", [] { FirebaseManager::LogScreenView("Main"); }, true}));

// Analytics is never made to answer here, so readiness stays unset. Five calls follow, and
// together they may produce the message only once.
TEST_F(FirebaseManagerTest, UnsetReadinessIsReportedOnceAndPropertiesAreSkipped) {
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::SetUserProperties("tier", "gold");
    FirebaseManager::SetCustomKey("k", "v");
    FirebaseManager::LogCrashlytics("line");
    int notSet = 0;
    // The full text is compared and each match adds 1, so a repeated message would give 2 or more.
    for (auto& l : log.lines) notSet += l.message == "Firebase ready hasn't been set. Check if a firebase instance existed.";
    EXPECT_EQ(notSet, 1);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_TRUE(analytics->UserProperties().empty());
    EXPECT_TRUE(crash->Keys().empty());
    EXPECT_TRUE(crash->Logs().empty());
}

TEST_F(FirebaseManagerTest, ReadyOperationsReachTheServices) {
    MakeAnalytics(DependencyStatus::Available);
    FirebaseManager::LogEvent("Main_Show", "p1", std::int64_t{3});
    FirebaseManager::LogEvent("Main_Show", "p2", 0.5);
    FirebaseManager::LogScreenView("Shop");
    FirebaseManager::LogGameEvent("coins", std::string("10"));
    FirebaseManager::SetUserProperties("tier", "gold");
    FirebaseManager::SetCustomKey("k", "v");
    FirebaseManager::LogCrashlytics("line");

    auto events = analytics->Events();
    // The assertion guards the indexes 0 to 3 below. User properties, custom keys and crash log
    // lines are not events and do not add to the four.
    ASSERT_EQ(events.size(), 4u);
    // The integer must arrive as a 64-bit integer and 0.5 as a double, not as texts, because the
    // stored value type takes part in the comparison.
    EXPECT_EQ(events[0].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter("p1", std::int64_t{3})});
    EXPECT_EQ(events[1].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter("p2", 0.5)});
    EXPECT_EQ(events[2].name, "screen_view");
    // The caller passes only "Shop"; the manager adds screen_class itself. The outer parentheses
    // keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(events[2].parameters, (std::vector<AnalyticsParameter>{{"screen_name", "Shop"}, {"screen_class", "Main"}}));
    EXPECT_EQ(events[3].name, "game_event_release");
    EXPECT_EQ(analytics->UserProperties().at("tier"), "gold");
    EXPECT_EQ(crash->Keys().at("k"), "v");
    EXPECT_EQ(crash->Logs(), std::vector<std::string>{"line"});
}

TEST_F(FirebaseManagerTest, EchoesEventsWhenTheDesignerSwitchIsOn) {
    // The template has to be registered before the manager is first created, because the switch is
    // set on the component while its object is being built.
    engine::Resources::RegisterTemplate(FirebaseManager::resourcePath, [](engine::GameObject& root) {
        root.AddComponent<FirebaseManager>()->logConsolePlayerDebug = true;
    });
    MakeAnalytics(DependencyStatus::Available);
    FirebaseManager::LogEvent("Main_Show", "p1", std::string("v"));
    EXPECT_TRUE(log.Contains("<color=yellow>firebase log:</color> Main_Show, p1, v"));
}

// ---- Readiness ----------------------------------------------------------------

TEST_F(FirebaseManagerTest, WorkerAnswerRunsWaitersOnceOnTheMainThread) {
    // Creating the manager starts the dependency check, which AnswerReady completes further down.
    FirebaseManager::instance();
    const auto mainId = std::this_thread::get_id();
    int calls = 0;
    bool answer = false;
    bool onMain = false;
    // The waiter writes to locals by reference. That holds because it runs inside Frames, while
    // this test body is still active.
    FirebaseManager::CheckWaitForReady([&](engine::Object* sender, bool ready) {
        ++calls;
        answer = ready;
        onMain = std::this_thread::get_id() == mainId && sender == nullptr;
    });
    // The answer is given on another thread, and until a frame runs neither the waiter nor
    // FirebaseReady may show it.
    analytics->AnswerReady(DependencyStatus::Available, /*onOtherThread=*/true);
    EXPECT_EQ(calls, 0) << "the answer must wait for the main thread";
    EXPECT_FALSE(FirebaseManager::FirebaseReady());
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(FirebaseManager::FirebaseReady());

    // Known now: answered inside the call.
    int late = 0;
    // No frame runs between this call and the check. Adding the bool means 1 is reached only by a
    // single call with true.
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool ready) { late += ready; });
    EXPECT_EQ(late, 1);

    // A second check does not call the first waiters again.
    FirebaseManager::CheckGooglePlayService();
    analytics->AnswerReady(DependencyStatus::Available, true);
    Frames(1);
    // Waiters are dropped once answered, so a second answer leaves the count at 1.
    EXPECT_EQ(calls, 1);
}

TEST_F(FirebaseManagerTest, FailedStatusAnswersFalseWithTheStatus) {
    int calls = 0;
    // It starts as true, so a false at the end proves that the waiter really wrote it.
    bool answer = true;
    FirebaseManager::instance();
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool ready) {
        ++calls;
        answer = ready;
    });
    analytics->AnswerReady(DependencyStatus::UnavailableMissing, true);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

// The check throws without using its callback, so no answer can come from the service and the
// manager has to produce one itself.
class ThrowingAnalytics final : public engine::platform::IAnalytics {
public:
    void CheckDependencies(ReadyCallback) override { throw std::runtime_error("dependency service crashed"); }
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override { ++events; }
    void SetUserProperty(const std::string&, const std::string&) override {}
    int events = 0;
};

TEST_F(FirebaseManagerTest, ThrowingCheckAnswersFalseOnce) {
    auto throwing = std::make_shared<ThrowingAnalytics>();
    // The service must be in place before instance() is called, since creating the manager starts
    // the check.
    Platform::InstallAnalytics(throwing);
    int calls = 0;
    bool answer = true;
    FirebaseManager::CheckWaitForReady([&](engine::Object*, bool ready) {
        ++calls;
        answer = ready;
    });
    FirebaseManager::instance();
    // Two frames leave room for a second, unwanted answer, so a count of 1 shows that waiters are
    // called once only.
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log.Contains("dependency service crashed"));
    FirebaseManager::LogEvent("Main_Show");
    EXPECT_EQ(throwing->events, 0);
    // A check that throws still settles readiness as false. The event is dropped, but not with the
    // message for readiness that was never set.
    EXPECT_FALSE(log.Contains("Firebase ready hasn't been set"));
}

TEST_F(FirebaseManagerTest, SecondInstanceDestroysItself) {
    auto* first = FirebaseManager::instance();
    // This builds a second manager from the same template. The count of one check shows that the
    // duplicate starts no check of its own before it goes.
    engine::Resources::Instantiate(FirebaseManager::resourcePath);
    Frames(1);
    EXPECT_EQ(FirebaseManager::instance(), first);
    EXPECT_EQ(analytics->Checks(), 1);
}

// Only the order within each thread is promised; events of the three threads may interleave
// freely.
TEST_F(FirebaseManagerTest, CallsFromOtherThreadsKeepEachThreadsOrder) {
    MakeAnalytics(DependencyStatus::Available);
    constexpr int kPerThread = 200;
    // The name is taken by value, so each thread owns its copy.
    auto worker = [](std::string param) {
        for (int i = 0; i < kPerThread; ++i) FirebaseManager::LogEvent("ad_event", param, std::int64_t{i});
    };
    std::thread a(worker, "a_seq"), b(worker, "b_seq");
    for (int i = 0; i < kPerThread; ++i) FirebaseManager::LogEvent("ad_event", "m_seq", std::int64_t{i});
    // Both workers must finish before the events are read, or the total of 600 could be counted
    // too early.
    a.join();
    b.join();
    std::map<std::string, std::int64_t> next;
    auto events = analytics->Events();
    ASSERT_EQ(events.size(), 3u * kPerThread);
    for (auto& e : events) {
        ASSERT_EQ(e.parameters.size(), 1u);
        auto& p = e.parameters[0];
        // A new map entry starts at 0 and rises by one per event. For one name, 0 then 1 passes
        // whatever lies between them, while 0 then 2 fails because 1 was expected.
        EXPECT_EQ(std::get<std::int64_t>(p.value), next[p.name]++) << p.name;
    }
}

}  // namespace
}  // namespace servicestest
