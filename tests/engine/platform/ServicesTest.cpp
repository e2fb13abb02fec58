// Attribution, installation id, push token, reachability, haptics, device
// and the platform registry with its command-line options.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "PlatformTestUtil.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopInstallationId.h"
#include "engine/platform/DesktopPushMessaging.h"
#include "engine/platform/DesktopReachability.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/platform/testing/Fakes.h"
#include "engine/storage/Storage.h"

using namespace engine::platform;

namespace {

// Stores each conversion callback as one string, kind first and payload after, so that a test can
// judge the outcome by its prefix. The mutex guards the writes, which may come from another
// thread. The attribution test reads calls without it, but only after the DesktopAttribution has
// been destroyed.
struct Recorder : IConversionListener {
    std::mutex m;
    std::vector<std::string> calls;
    void Add(std::string s) {
        std::lock_guard l(m);
        calls.push_back(std::move(s));
    }
    void OnConversionDataSuccess(const std::string& d) override { Add("success " + d); }
    void OnConversionDataFail(const std::string& e) override { Add("fail " + e); }
    void OnAppOpenAttribution(const std::string& d) override { Add("open " + d); }
    void OnAppOpenAttributionFailure(const std::string& e) override { Add("open-fail " + e); }
};

// Plays the same calls twice, with and without a developer key. Only the status (200 or 401) and
// the conversion outcome may differ: both runs must write the same six records and keep the
// account values and the push token out of the file and the log.
TEST(DesktopAttribution, AccountValuesAreNeverWrittenAndRequestsAnswerWithAStatus) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    struct Case {
        const char* name;
        std::string devKey, appId;
        int status;
        const char* conversion;
    } cases[] = {
        {"configured", "DEVKEY-SECRET-123", "id1234567", 200, "success"},
        {"missing key", "", "id1234567", 401, "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The status makes the folder name differ per case, attr-200 and attr-401, so neither run
        // reads the other's records.
        std::string dir = bhtest::TempFolder("attr-" + std::to_string(c.status));
        std::vector<std::string> logLines;
        // Subscribed before the object exists and removed after it is gone, so lines logged while
        // it is built or destroyed are searched too.
        auto token = engine::Log::Subscribe(
            [&](const std::string& msg, const std::string&, engine::LogType) { logLines.push_back(msg); });
        auto listener = std::make_shared<Recorder>();
        std::mutex m;
        std::vector<std::pair<int, std::thread::id>> answers;
        {
            DesktopAttribution attr(dir);
            // Set before Start, so that the answer to the start request has somewhere to go. The
            // thread id is kept to show later which thread delivered it.
            attr.SetRequestResponseListener([&](int status, const std::string&) {
                std::lock_guard l(m);
                answers.emplace_back(status, std::this_thread::get_id());
            });
            attr.Initialize({c.devKey, c.appId, true}, listener);
            attr.StartAdRevenue(true);
            attr.Start();
            EXPECT_TRUE(attr.IsStarted());
            attr.SendEvent("show_ad", {{"revenue", "0.0025000"}, {"af_currency", "USD"}});
            attr.LogAdRevenue({"max", MediationNetwork::ApplovinMax, 0.0025, "USD", {{"placement", "inter"}}});
            attr.UpdateUninstallToken("push-token-value-xyz");
            // The checks below do not wait for anything, so both answers and all records must be
            // in place once Flush and the destructor have run.
            attr.Flush();
        }
        engine::Log::Unsubscribe(token);

        std::lock_guard l(m);
        // Ad revenue and the uninstall token are recorded but give no answer, so a third entry
        // here would mean that one of them did.
        ASSERT_EQ(answers.size(), 2u);  // start and the event
        for (auto& [status, thread] : answers) {
            EXPECT_EQ(status, c.status);
            EXPECT_NE(thread, std::this_thread::get_id());
        }
        ASSERT_EQ(listener->calls.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test that ignores
        // the payload after the word.
        EXPECT_EQ(listener->calls[0].rfind(c.conversion, 0), 0u);

        std::string file = bhtest::ReadText(dir + "/attribution.jsonl");
        for (const std::string& secret : {c.devKey, c.appId, std::string("push-token-value-xyz")}) {
            // Searching for an empty string succeeds at position 0, which is not npos, so an empty
            // value would fail the check without having leaked.
            if (secret.empty()) continue;
            EXPECT_EQ(file.find(secret), std::string::npos) << secret;
            for (auto& line : logLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        auto lines = bhtest::ReadJsonLines(dir + "/attribution.jsonl");
        std::vector<std::string> kinds;
        for (auto& j : lines) kinds.push_back(j["kind"]);
        // Records stand in call order, also in the run that is answered with 401. The indexes
        // below rely on this: 3 is the event and 4 the ad revenue.
        EXPECT_EQ(kinds, (std::vector<std::string>{"initialize", "ad_revenue_module", "start", "event", "ad_revenue",
                                                   "uninstall_token"}));
        // The amount stays text: as a number it would lose its trailing zeros and read 0.0025.
        EXPECT_EQ(lines[3]["values"]["revenue"], "0.0025000");
        EXPECT_EQ(lines[4]["mediation"], "ApplovinMax");
    }
}

// Starting the connector needs two things, an earlier Initialize and a store name. Each is left
// out in turn before the call that must succeed; the listener may be null.
TEST(DesktopAttribution, ThePurchaseConnectorThrowsWhenItCannotStart) {
    DesktopAttribution attr(bhtest::TempFolder("purchase"));
    PurchaseConnectorOptions opts;
    opts.store = "google";
    EXPECT_THROW(attr.StartPurchaseConnector(opts), std::exception);  // not initialised yet
    attr.Initialize({"k", "a", false}, nullptr);
    opts.store.clear();
    EXPECT_THROW(attr.StartPurchaseConnector(opts), std::exception);
    opts.store = "google";
    EXPECT_NO_THROW(attr.StartPurchaseConnector(opts));
}

// Every call of get builds a new object on the same folder, which stands for a new run of the
// program. Equal results therefore prove that the id was read back from disk.
TEST(DesktopInstallationId, CreatedOnceKeptAcrossRunsAndRemadeWhenDamaged) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::string dir = bhtest::TempFolder("iid");
    auto get = [&] {
        DesktopInstallationId ids(dir);
        std::mutex m;
        // Stays empty if the callback never comes, which the ASSERT_TRUE checks on the result then
        // catch.
        std::optional<std::string> out;
        ids.GetId([&](const std::optional<std::string>& id, const std::string& err) {
            std::lock_guard l(m);
            EXPECT_TRUE(err.empty()) << err;
            out = id;
        });
        ids.Flush();
        // Locked only after Flush, because the callback needs the same mutex to hand over the id.
        std::lock_guard l(m);
        return out;
    };
    auto first = get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(DesktopInstallationId::IsWellFormed(*first));
    EXPECT_EQ(get(), first);
    // Text that is not a well-formed id must be replaced, not returned. The last get shows that
    // the replacement was saved as well.
    bhtest::WriteText(dir + "/installation-id", "../../etc");
    auto remade = get();
    ASSERT_TRUE(remade);
    EXPECT_TRUE(DesktopInstallationId::IsWellFormed(*remade));
    EXPECT_NE(remade, first);
    EXPECT_EQ(get(), remade);
}

TEST(DesktopPushMessaging, TheTokenArrivesOnceAfterStartAlsoForLateListeners) {
    std::string dir = bhtest::TempFolder("push");
    std::mutex m;
    std::vector<std::pair<int, std::string>> got;
    // Makes a listener that tags each token with its number. The number is captured by value,
    // since the parameter is gone once listen returns while the listener lives on.
    auto listen = [&](int who) {
        return [&, who](const std::string& t) {
            std::lock_guard l(m);
            got.emplace_back(who, t);
        };
    };
    std::string firstToken;
    {
        DesktopPushMessaging push(dir);
        push.AddTokenListener(listen(1));
        // Removed before Start, so it must stay silent; a call to it would make the count below 3
        // instead of 2.
        auto removed = push.AddTokenListener(listen(9));
        push.RemoveTokenListener(removed);
        push.Flush();
        EXPECT_TRUE(got.empty());  // nothing before Start
        push.Start();
        // A second Start must not deliver the token again to listener 1.
        push.Start();
        push.Flush();
        // Joins after the token has already been delivered and must still get it, without listener
        // 1 being called twice: hence exactly two entries, 1 and then 2.
        push.AddTokenListener(listen(2));
        push.Flush();
        std::lock_guard l(m);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].first, 1);
        EXPECT_EQ(got[1].first, 2);
        EXPECT_EQ(got[0].second, got[1].second);
        EXPECT_GE(got[0].second.size(), 32u);
        firstToken = got[0].second;
    }
    got.clear();
    // A new object on the same folder plays the next run, and its token must equal the one from
    // the first.
    DesktopPushMessaging again(dir);
    again.AddTokenListener(listen(3));
    again.Start();
    again.Flush();
    std::lock_guard l(m);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second, firstToken);  // the same device keeps its token
}

// Only an interface with the flags true, true, false, true counts, as eth0 does in "wired up". The
// other rows change the link, address, up or loopback flag, or force the service offline although
// eth0 would count.
TEST(DesktopReachability, ALiveNonLoopbackInterfaceMeansLocalNetwork) {
    using I = NetworkInterfaceInfo;
    struct Case {
        const char* name;
        std::vector<I> interfaces;
        bool forceOffline;
        NetworkReachability expected;
    } cases[] = {
        {"loopback only", {{"lo", true, true, true, true}}, false, NetworkReachability::NotReachable},
        {"wired up", {{"lo", true, true, true, true}, {"eth0", true, true, false, true}}, false,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cable out", {{"eth0", true, false, false, true}}, false, NetworkReachability::NotReachable},
        {"no address", {{"wlan0", true, true, false, false}}, false, NetworkReachability::NotReachable},
        {"interface down", {{"eth0", false, false, false, true}}, false, NetworkReachability::NotReachable},
        {"forced offline", {{"eth0", true, true, false, true}}, true, NetworkReachability::NotReachable},
        {"nothing", {}, false, NetworkReachability::NotReachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The interfaces come from the lambda, so these results do not depend on the network of
        // the machine running the test.
        DesktopReachability r(c.forceOffline, [&] { return c.interfaces; });
        EXPECT_EQ(r.Get(), c.expected);
    }
    DesktopReachability system;  // the machine's own interfaces: any answer, no crash
    (void)system.Get();
}

// Four plays leave two recorded patterns but three log lines. None and the unknown value 42 are
// not recorded and together add one line, which is why MediumImpact is at index 2.
TEST(DesktopHaptics, PresetsAreRecordedAndLogged) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::vector<std::string> lines;
    auto token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogType) {
        lines.push_back(m);
    });
    DesktopHaptics h;
    h.Play(HapticPattern::LightImpact);
    h.Play(HapticPattern::None);
    h.Play(static_cast<HapticPattern>(42));
    h.Play(HapticPattern::MediumImpact);
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(h.Played(), (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::MediumImpact}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Haptic: LightImpact");
    EXPECT_EQ(lines[2], "Haptic: MediumImpact");
}

TEST(DesktopDevice, AnEmulatedNotchNarrowsTheSafeAreaAndFollowsResizes) {
    engine::Screen::SetSize(540, 960);
    {
        DesktopDevice d(ParseSafeAreaInsets("notch"));
        // The notch insets are 60 at the top and 40 at the bottom. The height is 960 - 60 - 40 =
        // 860, and y is 40 because it counts from the bottom edge.
        EXPECT_EQ(d.GetSafeArea(), (engine::SafeArea{0, 40, 540, 860}));
        EXPECT_EQ(engine::Screen::GetSafeArea(), d.GetSafeArea());
        EXPECT_EQ(d.Orientation(), ScreenOrientation::Portrait);
        // Nothing is called on the device here, yet the screen's safe area must follow: 500 - 60 -
        // 40 = 400.
        engine::Screen::SetSize(1000, 500);
        EXPECT_EQ(engine::Screen::GetSafeArea(), (engine::SafeArea{0, 40, 1000, 400}));
        EXPECT_EQ(d.Orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_FALSE(IsMobilePlatform(d.Platform()));
        engine::Application::SetDevBuildOverride(true);
        EXPECT_TRUE(d.IsDebugBuild());
        engine::Application::ClearDevBuildOverride();
    }
    // The device has been destroyed, and its insets must go with it, leaving the whole screen.
    EXPECT_EQ(engine::Screen::GetSafeArea(), (engine::SafeArea{0, 0, 1000, 500}));
    DesktopDevice plain;
    EXPECT_EQ(plain.GetSafeArea(), (engine::SafeArea{0, 0, 1000, 500}));
    engine::Screen::SetSize(540, 960);
}

// Accepts the word notch or exactly four numbers, none negative. Four zeros are a valid answer and
// differ from nullopt, which means the text was refused.
TEST(DesktopDevice, SafeAreaOptionText) {
    struct Case {
        const char* text;
        std::optional<SafeAreaInsets> expected;
    } cases[] = {
        {"notch", SafeAreaInsets{0, 60, 0, 40}},
        {"10,20,30,40", SafeAreaInsets{10, 20, 30, 40}},
        {"0,0,0,0", SafeAreaInsets{}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"-1,0,0,0", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSafeAreaInsets(c.text), c.expected);
    }
}

TEST(Platform, DesktopDefaultsOnFirstUseAndInstalledDoublesAfter) {
    engine::storage::SetDataFolder(bhtest::TempFolder("registry"));
    // Services are kept for the whole process, so any that an earlier test created or installed
    // must go before first use can be checked.
    Platform::ResetAll();
    IHaptics& desktop = Platform::Haptics();
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&desktop), nullptr);
    EXPECT_EQ(&Platform::Haptics(), &desktop);

    auto fake = std::make_shared<fakes::FakeHaptics>();
    Platform::InstallHaptics(fake);
    Platform::Haptics().Play(HapticPattern::Success);
    EXPECT_EQ(fake->Played(), std::vector<HapticPattern>{HapticPattern::Success});
    desktop.Play(HapticPattern::Failure);  // a reference taken earlier still works

    // Installing null removes the double, and the next access gives a desktop service again.
    Platform::InstallHaptics(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Platform::Haptics()), nullptr);
    EXPECT_FALSE(Platform::PackageIdentifier().empty());
    Platform::ResetAll();
    engine::storage::SetDataFolder("");
}

// The result is the number of arguments used up: 2 for an option with a value, 0 for one that is
// not known here, and -1 with an error text for a missing or bad value.
TEST(Platform, CommandLineOptions) {
    std::string dir = bhtest::TempFolder("cli");
    struct Case {
        std::vector<std::string> args;
        int used;
    } cases[] = {
        {{"--offline"}, 1},
        {{"--data-dir", dir}, 2},
        {{"--remote-config", dir + "/rc.json"}, 2},
        {{"--safe-area", "notch"}, 2},
        {{"--safe-area", "1,2"}, -1},
        {{"--data-dir"}, -1},
        {{"--headless"}, 0},
    };
    // Accepted options stay set from row to row, and the checks after the loop read what has built
    // up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Unlike the argv of main, this array has no null at its end, so only argc bounds it. With
        // "--data-dir" alone argc is 2 and there is no value to read.
        std::vector<char*> argv{const_cast<char*>("brickhatch")};
        for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        EXPECT_EQ(Platform::ParseCommandLineOption(static_cast<int>(argv.size()), argv.data(), 1, &error), c.used);
        EXPECT_EQ(error.empty(), c.used >= 0);
    }
    EXPECT_TRUE(Platform::ForcedOffline());
    EXPECT_EQ(engine::storage::DataFolder(), dir);
    EXPECT_EQ(Platform::RemoteConfigFile(), dir + "/rc.json");
    // Still the notch: the refused "1,2" in the later row must not overwrite it.
    EXPECT_EQ(Platform::EmulatedSafeArea(), ParseSafeAreaInsets("notch"));
    Platform::ResetAll();
    // ResetAll drops the services but not the options, so a newly made Reachability is still
    // forced offline.
    EXPECT_EQ(Platform::Reachability().Get(), NetworkReachability::NotReachable);
    Platform::ResetAll();
    // Since ResetAll keeps the options, each is cleared by hand here or it would reach later
    // tests.
    Platform::SetForcedOffline(false);
    Platform::SetRemoteConfigFile("");
    Platform::SetEmulatedSafeArea(std::nullopt);
    engine::storage::SetDataFolder("");
}

// With no video set up, both directions must fail through their return value alone, without a log
// line.
TEST(SdlClipboard, WithoutVideoItReportsFailureAndStaysQuiet) {
    std::vector<std::string> lines;
    auto token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogType) {
        lines.push_back(m);
    });
    SdlClipboard clip;
    EXPECT_FALSE(clip.SetText("installation token"));
    EXPECT_FALSE(clip.GetText());
    engine::Log::Unsubscribe(token);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
