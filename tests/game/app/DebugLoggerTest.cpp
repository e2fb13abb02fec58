// The debug mode, its switches, the daily error log file and the toast.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/util/DebugModeToggle.h"
#include "app/util/DebugSwitchActive.h"
#include "app/util/ErrorDialog.h"
#include "game/app/AppShellFixture.h"

namespace {

using namespace appshell;
using Halvorin::Utils::DebugManager;
using Halvorin::Utils::DebugModeFlag;
using Halvorin::Utils::ErrorLogger;
using Halvorin::Utils::ToastMessage;
using engine::LogType;
using namespace std::chrono;

// Checks the debug mode and what depends on it: the flag rules, objects that show or hide, the
// controls that flip it, the error dialog, and the logger that writes errors to a file per UTC day
// and shows them as toasts. The flag table runs on the bare engine, the rest on the app shell
// fixture with its temporary data folder. The mode, the build override and the logger's folder and
// clock are static state, so tests set what they depend on. Logger tests move a clock of their
// own, log through the engine and read the files back.
struct FlagCase {
    const char* name;
    DebugModeFlag flag;
    bool devBuild;
    // This is the switch as set, not the effective mode: IsDebugMode also wants a development
    // build.
    bool debugMode;
    bool expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
};

// Built on EngineTest and not on the shell fixture, so it has to clear the manager and the build
// override itself.
class CheckDebugFlagTest : public testsupport::EngineTest, public ::testing::WithParamInterface<FlagCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset on the way in as well as on the way out, because a mode or listener left by an
        // earlier test would change the result.
        DebugManager::ResetForTests();
    }
    void TearDown() override {
        DebugManager::ResetForTests();
        engine::Application::ClearDevBuildOverride();
        EngineTest::TearDown();
    }
};

TEST_P(CheckDebugFlagTest, Table) {
    const auto& c = GetParam();
    engine::Application::SetDevBuildOverride(c.devBuild);
    DebugManager::SetDebugModeActive(c.debugMode);
    EXPECT_EQ(DebugManager::CheckDebugFlag(c.flag), c.expected);
    // With the mode on in a release build this is false, although the DebugMode flag passes there:
    // the flag looks at the switch alone.
    EXPECT_EQ(DebugManager::IsDebugMode(), c.devBuild && c.debugMode);
}

// Turns one flag into four cases, build kind times mode; the expected values come in the order
// release off, release on, dev off, dev on. #F puts the flag into the case name, as in
// Release_dev_modeOn, which keeps the names unique as GoogleTest requires.
#define FLAG_ROWS(F, rel_off, rel_on, dev_off, dev_on)                                  \
    FlagCase{#F "_release_modeOff", DebugModeFlag::F, false, false, rel_off},           \
        FlagCase{#F "_release_modeOn", DebugModeFlag::F, false, true, rel_on},          \
        FlagCase{#F "_dev_modeOff", DebugModeFlag::F, true, false, dev_off},            \
        FlagCase{#F "_dev_modeOn", DebugModeFlag::F, true, true, dev_on}

// Release passes just outside development builds and DevBuild just inside them. DebugMode follows
// the switch in both kinds of build, while DebugMode_DevBuild needs the switch and the development
// build together.
INSTANTIATE_TEST_SUITE_P(Cases, CheckDebugFlagTest,
                         ::testing::Values(FLAG_ROWS(NotSet, false, false, false, false),
                                           FLAG_ROWS(Release, true, true, false, false),
                                           FLAG_ROWS(DevBuild, false, false, true, true),
                                           FLAG_ROWS(Always, true, true, true, true),
                                           FLAG_ROWS(DebugMode, false, true, false, true),
                                           FLAG_ROWS(DebugMode_DevBuild, false, false, false, true)),
                         [](const auto& info) { return std::string(info.param.name); });

class DebugKitTest : public AppShellTest {};

TEST_F(DebugKitTest, ModeChangeEventAndDetail) {
    std::vector<bool> seen;
    DebugManager::onDebugModeChange.Add([&](bool v) { seen.push_back(v); });
    DebugManager::SetDebugModeActive(true);
    DebugManager::SetDebugModeActive(true);  // raised again although unchanged
    DebugManager::SetDebugModeActive(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    DebugManager::CurrentStageName = "Stage3";
    DebugManager::currentSeed = 77;
    EXPECT_EQ(DebugManager::LogCurrentGameDetail(), "Stage3-77");
}

TEST_F(DebugKitTest, OneManagerSurvivesSceneChanges) {
    auto* a = engine::GameObject::Create("ManagerA")->AddComponent<DebugManager>();
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The second manager sits on a child object, so the child count shows that its whole object is
    // removed and not the component alone.
    engine::GameObject* b = engine::GameObject::Create("ManagerB", &parent->GetTransform());
    b->AddComponent<DebugManager>();
    Frames(1, kDt);
    EXPECT_EQ(DebugManager::Instance(), a);
    EXPECT_TRUE(a->GetGameObject().GetScene()->IsPersistent());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);  // the second one went
}

TEST_F(DebugKitTest, SwitchActiveFollowsBuildAndMode) {
    using Halvorin::Utils::DebugSwitchActive;
    auto make = [](DebugSwitchActive::Modes mode, bool listen) {
        engine::GameObject* go = engine::GameObject::Create("Switch");
        // The fields are set while this scope is open, and the checks below expect the object's
        // visibility to match them as soon as make returns, with no frame in between.
        engine::Engine::ConstructionScope scope;
        auto* s = go->AddComponent<DebugSwitchActive>();
        s->mode = mode;
        s->listenToDebugModeChange = listen;
        return go;
    };
    // Release build: debug-mode-only stays hidden whatever the mode.
    engine::Application::SetDevBuildOverride(false);
    engine::GameObject* releaseOnly = make(DebugSwitchActive::Modes::ShowOnlyInDebugMode, true);
    engine::GameObject* devBuildRelease = make(DebugSwitchActive::Modes::ShowInDebugBuild, false);
    EXPECT_FALSE(releaseOnly->ActiveSelf());
    EXPECT_FALSE(devBuildRelease->ActiveSelf());
    // The switch is really turned on here and listeners are told, but in a release build the
    // effective mode stays off, so the object must stay hidden.
    DebugManager::SetDebugModeActive(true);
    EXPECT_FALSE(releaseOnly->ActiveSelf());

    engine::Application::SetDevBuildOverride(true);
    DebugManager::SetDebugModeActive(false);
    engine::GameObject* follows = make(DebugSwitchActive::Modes::ShowOnlyInDebugMode, true);
    // Same mode as the one before but without listening: it keeps the state it had at creation,
    // which is why it is still off after the mode is turned on.
    engine::GameObject* fixed = make(DebugSwitchActive::Modes::ShowOnlyInDebugMode, false);
    engine::GameObject* devBuild = make(DebugSwitchActive::Modes::ShowInDebugBuild, false);
    EXPECT_FALSE(follows->ActiveSelf());
    EXPECT_TRUE(devBuild->ActiveSelf());
    DebugManager::SetDebugModeActive(true);  // the listener comes back although its object is off
    EXPECT_TRUE(follows->ActiveSelf());
    EXPECT_FALSE(fixed->ActiveSelf());
    DebugManager::SetDebugModeActive(false);
    EXPECT_FALSE(follows->ActiveSelf());

    // A destroyed switch no longer listens.
    const auto before = DebugManager::onDebugModeChange.Count();
    // The count is compared with the one taken just before, not with zero, because releaseOnly was
    // also made as a listener and is still alive.
    engine::Destroy(follows);
    Frames(1, kDt);
    EXPECT_EQ(DebugManager::onDebugModeChange.Count(), before - 1);

    auto* bad = releaseOnly->GetComponent<DebugSwitchActive>();
    // 5 lies outside the enum. Validation must return false and name the field, the object and the
    // number, so that a badly set object can be found from the log.
    bad->mode = static_cast<DebugSwitchActive::Modes>(5);
    EXPECT_FALSE(bad->OnValidate());
    EXPECT_TRUE(log.Contains("Field [mode] of Switch has invalid value [5]"));
}

TEST_F(DebugKitTest, ToggleAndButtonFlipTheMode) {
    using Halvorin::Utils::DebugModeToggle;
    auto* canvas = engine::ui::CreateCanvas("Canvas", 0);
    auto* toggle = engine::ui::CreateToggle(&canvas->GetTransform(), "Toggle", "Debug");
    // The two controls lie at opposite offsets, so a tap at the centre of one cannot land on the
    // other.
    toggle->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {300, 60}, {0, 200});
    // Set on while the mode is off, so the check after the first frame proves that the control
    // copies the mode and does not push its own state into it.
    toggle->SetIsOn(true);
    toggle->GetGameObject().AddComponent<DebugModeToggle>()->uiType = DebugModeToggle::InteractType::Toggle;
    auto* button = engine::ui::CreateButton(&canvas->GetTransform(), "Button", "Flip");
    button->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {300, 90}, {0, -200});
    // No uiType is set here: the default is what makes a button press flip the mode.
    button->GetGameObject().AddComponent<DebugModeToggle>();
    int raised = 0;
    DebugManager::onDebugModeChange.Add([&](bool) { ++raised; });
    Frames(1, kDt);
    EXPECT_FALSE(toggle->IsOn());  // takes the mode's state without raising anything
    EXPECT_EQ(raised, 0);

    Tap(*toggle);
    EXPECT_TRUE(DebugManager::DebugModeActive());
    Tap(*button);
    EXPECT_FALSE(DebugManager::DebugModeActive());
    Tap(*button);
    EXPECT_TRUE(DebugManager::DebugModeActive());
    // Three taps, three raises. A control that answered its own state change with another raise
    // would push this higher.
    EXPECT_EQ(raised, 3);
}

TEST_F(DebugKitTest, ErrorDialogTextAndClose) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* go = engine::GameObject::Create("Dialog", &parent->GetTransform());
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* dialog = go->AddComponent<Halvorin::Utils::ErrorDialog>();
    dialog->errorText = text;
    Frames(1, kDt);
    // The dialog was created under a parent, yet it ends up in the persistent scene, where a scene
    // change does not take it away.
    EXPECT_TRUE(go->GetScene()->IsPersistent());
    dialog->SetText("first");
    // Text is appended as it stands, with no separator, so the leading space has to come from the
    // caller.
    dialog->AddText(" second");
    EXPECT_EQ(text->GetText(), "first second");
    // The handle turns false once the object is destroyed. The raw pointer go must not be used
    // after the frame that follows Close.
    engine::Handle<engine::GameObject> h(go);
    dialog->Close();
    Frames(1, kDt);
    EXPECT_FALSE(h);
}

// ---------------------------------------------------------------------------
// Error log file.

system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    // sys_days counts from the UTC calendar, so the result does not depend on the TZ setting that
    // one of the tests changes.
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// Binary mode keeps line ends as written, which the exact comparisons need. A file that cannot be
// opened reads as empty text.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class ErrorLoggerTest : public AppShellTest {
protected:
    void SetUp() override {
        AppShellTest::SetUp();
        // dataDir is filled in by the base SetUp, so this must come after it. The folder is not
        // created here; the first test expects its entries to land in it all the same, so the
        // logger has to make it.
        logDir = dataDir + "/logs";
        ErrorLogger::SetFolder(logDir);
        // Two seconds before midnight UTC, so that steps of a second or two are enough to cross
        // into the next day.
        now = Utc(2024, 3, 9, 23, 59, 58);
        // The clock reads the member at the time of the call, so a test moves time by adding to
        // now.
        ErrorLogger::SetClock([this] { return now; });
    }
    // Month and day are padded to two digits, so 3 and 9 become 03 and 09. This must match the
    // logger's own naming exactly or the checks look at the wrong file.
    std::string File(int y, unsigned m, unsigned d) {
        char name[32];
        std::snprintf(name, sizeof name, "/log_%04d%02u%02u.txt", y, m, d);
        return logDir + name;
    }
    std::string logDir;
    system_clock::time_point now;
};

TEST_F(ErrorLoggerTest, WritesTheEntryFormInUtcAndStartsANewFileAfterMidnight) {
    // A local zone far from UTC: the entry must not show local time.
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    engine::Application::SetDevBuildOverride(false);
    ErrorLogger::Initialize();
    EXPECT_TRUE(ErrorLogger::IsFileLogging());
    EXPECT_FALSE(ErrorLogger::IsToasting());  // release build: no toasts

    engine::Log::Exception("boom", "at Game.Update()");
    // Neither this nor the next line may reach the file: the default setting lets exceptions and
    // errors through, and the whole text is compared.
    engine::Log::Warning("only a warning");
    engine::Log::Info("only info");
    // One second on is 23:59:59, still the same UTC day, so the next entry joins the first in one
    // file.
    now += seconds(1);
    engine::Log::Error("second");
    // The zone set above is nine hours ahead, where it is already the next morning, so a file
    // named after local time would be missed here.
    const std::string first = ReadAll(File(2024, 3, 9));
    // The stack trace is followed by two line ends. An error without a trace therefore shows three
    // in a row after "Stack trace:".
    EXPECT_EQ(first,
              "2024-03-09 23:59:58Z: boom\nLog type: Exception.\nStack trace:\nat Game.Update()\n\n"
              "2024-03-09 23:59:59Z: second\nLog type: Error.\nStack trace:\n\n\n");

    now += seconds(2);  // past midnight (UTC)
    engine::Log::Error("next day");
    // The earlier day's file must be left as it was, neither added to nor rewritten.
    EXPECT_EQ(ReadAll(File(2024, 3, 9)), first);
    EXPECT_EQ(ReadAll(File(2024, 3, 10)), "2024-03-10 00:00:01Z: next day\nLog type: Error.\nStack trace:\n\n\n");
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(ErrorLoggerTest, KeepsSevenDaysAndCapsADaysFile) {
    fs::create_directories(logDir);
    for (unsigned d = 1; d <= 9; ++d) std::ofstream(File(2024, 3, d)) << "old\n";
    // Clearing old logs must go by the log file name; other files in the folder are left alone.
    std::ofstream(logDir + "/notes.txt") << "keep\n";
    ErrorLogger::Initialize();
    engine::Log::Error("today");
    // Today counts as one of the seven days: 9 - 7 + 1 = 3, so days 3 to 9 stay and days 1 and 2
    // go.
    for (unsigned d = 1; d <= 2; ++d) EXPECT_FALSE(fs::exists(File(2024, 3, d))) << d;
    for (unsigned d = 3; d <= 9; ++d) EXPECT_TRUE(fs::exists(File(2024, 3, d))) << d;
    EXPECT_TRUE(fs::exists(logDir + "/notes.txt"));

    // Lines as long as the log passes on, more of them than the day's file holds.
    const std::string big(engine::Log::kMaxMessageBytes - 200, 'x');
    // The division rounds down by less than one line, and the 5 more carry the total over the
    // limit. With a limit of 1000 and lines of 300 it would be 3 + 5 = 8 lines, or 2400 bytes.
    const auto lines = ErrorLogger::kMaxFileBytes / big.size() + 5;
    for (std::size_t i = 0; i < lines; ++i) engine::Log::Error(big);
    EXPECT_LE(fs::file_size(File(2024, 3, 9)), ErrorLogger::kMaxFileBytes);
    // The lower bound shows that writing stopped because of the limit: the file has to be filled
    // to within two lines of it.
    EXPECT_GT(fs::file_size(File(2024, 3, 9)), ErrorLogger::kMaxFileBytes - 2 * big.size());
}

TEST_F(ErrorLoggerTest, LoggingPlainEntriesDoesNotFeedOnItsOwnConfirmation) {
    // With Info among the logged types, the logger's own "Message logged to" line would qualify as
    // an entry, and writing it would bring forth the next one without end.
    ErrorLogger::Initialize(ErrorLogger::LogSetting({LogType::Info, LogType::Error}, DebugModeFlag::Always,
                                                    DebugModeFlag::NotSet));
    engine::Log::Info("hello");
    const std::string text = ReadAll(File(2024, 3, 9));
    EXPECT_EQ(CountOf(text, "Log type: Log."), 1);
    EXPECT_EQ(CountOf(text, "Message logged to"), 0);
}

TEST_F(ErrorLoggerTest, AFailedWriteIsReportedOnceOnStandardError) {
    // The folder is a file: every open fails.
    std::ofstream(dataDir + "/blocked") << "x";
    // A path below a regular file cannot be opened whatever the user's rights are, so the failure
    // is the same on any machine.
    ErrorLogger::SetFolder(dataDir + "/blocked");
    ErrorLogger::Initialize();
    ::testing::internal::CaptureStderr();
    engine::Log::Error("one");
    engine::Log::Error("two");
    engine::Log::Error("three");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Three errors fail to be written but one report appears, so a full or blocked disk does not
    // flood standard error.
    EXPECT_EQ(CountOf(err, "error log: cannot write"), 1) << err;
}

TEST_F(ErrorLoggerTest, AMissingToastTemplateGivesOneErrorAndNoRecursion) {
    engine::Application::SetDevBuildOverride(true);
    // Without a template the toast reports an error of its own. That error is a log entry too, and
    // toasting it would fail in the same way again.
    ToastMessage::templatePath = "NoSuchToastTemplate";
    ErrorLogger::Initialize();
    EXPECT_TRUE(ErrorLogger::IsToasting());
    ::testing::internal::CaptureStderr();
    engine::Log::Error("Test");
    Frames(3, kDt);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(err, "[No message prefab found] Test"), 1) << err;
    EXPECT_EQ(CountOf(err, "[No message prefab found] [No message prefab found]"), 0);
    // Only the original entry reached the file.
    EXPECT_EQ(CountOf(ReadAll(File(2024, 3, 9)), "Log type: Error."), 1);

    // From another thread the toast is shown on the main thread, still without feeding back.
    ::testing::internal::CaptureStderr();
    // The worker has ended before a frame runs, so its toast is waiting when the main thread gets
    // its turn.
    std::thread([] { engine::Log::Error("worker"); }).join();
    Frames(2, kDt);
    const std::string err2 = ::testing::internal::GetCapturedStderr();
    EXPECT_LE(CountOf(err2, "[No message prefab found] worker"), 1) << err2;
    EXPECT_EQ(CountOf(err2, "[No message prefab found] [No message prefab found]"), 0) << err2;
    EXPECT_EQ(CountOf(ReadAll(File(2024, 3, 9)), "[No message prefab found] [No message prefab found]"), 0);
}

TEST_F(ErrorLoggerTest, DevBuildToastsForFiveSecondsAndQuitUnsubscribes) {
    engine::Application::SetDevBuildOverride(true);
    ErrorLogger::Initialize();
    engine::Log::Error("Shown as a toast");
    auto* toast = FindScreen<ToastMessage>();
    ASSERT_EQ(toast, nullptr);  // toasts live in the persistent scene
    ToastMessage* found = engine::FindObjectOfType<ToastMessage>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text->GetText(), "Shown as a toast");
    engine::Handle<engine::GameObject> h(&found->GetGameObject());
    Frames(99, 0.05f);  // 4.95 s
    EXPECT_TRUE(h);
    // 101 frames of 0.05 s make 5.05 s, just past the five seconds; at 4.95 s the toast was still
    // there.
    Frames(2, 0.05f);
    EXPECT_FALSE(h);

    // Its button closes it early.
    ToastMessage* t2 = ToastMessage::ShowMessage("tap me", 5.f);
    ASSERT_NE(t2, nullptr);
    engine::Handle<engine::GameObject> h2(&t2->GetGameObject());
    Frames(1, kDt);
    // Tap runs two frames, so the object has had time to go before the handle is checked.
    Tap(*t2->button.Get());
    EXPECT_FALSE(h2);

    // Before the arrow, engine is the fixture's pointer; before a double colon it is the
    // namespace, because that lookup ignores variables.
    engine->SendApplicationQuit();
    EXPECT_FALSE(ErrorLogger::IsFileLogging());
    EXPECT_FALSE(ErrorLogger::IsToasting());
}

}  // namespace
