/*
 * Keeps one slot for each platform service and a few start-up options in a single Registry guarded
 * by one mutex. An accessor goes through Get, which fills an empty slot with the desktop
 * implementation; a setter goes through Install, which swaps the slot and retires what was there.
 * Some defaults read an option while being made, so such options have to be set before the first
 * access. ResetAll empties the slots and the retired list but leaves the options as they are.
 */
#include "engine/platform/Platform.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopAttribution.h"
#include "engine/platform/DesktopCrashReporter.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopInstallationId.h"
#include "engine/platform/DesktopPushMessaging.h"
#include "engine/platform/DesktopReachability.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/storage/Storage.h"

namespace engine::platform {
namespace {

struct Registry {
    std::recursive_mutex mutex;  // a desktop default may read the options while being made
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<ICrashReporter> crash;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<IInstallationId> installationId;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IPushMessaging> push;
    std::shared_ptr<IReachability> reachability;
    std::shared_ptr<IUrlOpener> urlOpener;
    std::shared_ptr<IClipboard> clipboard;
    std::shared_ptr<IHaptics> haptics;
    std::shared_ptr<IDevice> device;
    std::shared_ptr<IAdMediation> adMediation;
    // Held as void pointers because the types differ; shared_ptr<void> still runs the right
    // destructor. The list grows with each replacement until ResetAll.
    std::vector<std::shared_ptr<void>> retired;

    std::string remoteConfigFile;
    std::string adScenarioFile;
    bool adDemo = false;
    bool offline = false;
    std::optional<SafeAreaInsets> safeArea;
};

Registry& R() {
    static Registry* r = new Registry();  // never destroyed: services may answer during teardown
    return *r;
}

// make runs with the mutex held, so two threads asking at once get the same object. The reference
// outlives the lock because the slot or the retired list goes on owning the object until ResetAll;
// callers should not keep it across that call.
template <typename T, typename Make>
T& Get(std::shared_ptr<T>& slot, Make make) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    if (!slot) slot = make();
    return *slot;
}

// The old object joins the retired list before the slot is overwritten, as a caller may still be
// using a reference to it. A null impl leaves the slot empty, and Get then builds the default.
template <typename T>
void Install(std::shared_ptr<T>& slot, std::shared_ptr<T> impl) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    if (slot) r.retired.push_back(slot);
    slot = std::move(impl);
}

}  // namespace

IAnalytics& Platform::Analytics() { return Get(R().analytics, [] { return std::make_shared<DesktopAnalytics>(); }); }
ICrashReporter& Platform::CrashReporter() {
    return Get(R().crash, [] { return std::make_shared<DesktopCrashReporter>(); });
}
IRemoteConfig& Platform::RemoteConfig() {
    return Get(R().remoteConfig, [] {
        DesktopRemoteConfig::Options o;
        // Looked up on each call rather than captured, so a reachability installed later is the
        // one asked and no reference is left dangling after ResetAll.
        o.online = [] { return Platform::Reachability().Get() != NetworkReachability::NotReachable; };
        return std::make_shared<DesktopRemoteConfig>(std::move(o));
    });
}
IAdMediation& Platform::AdMediation() {
    return Get(R().adMediation, [] {
        DesktopAdMediation::Options o;
        // The scenario is loaded once, when the service is made; a later SetAdScenarioFile does
        // not reach it. AdScenarioFile locks the mutex that Get already holds, which works because
        // it is recursive.
        o.scenario = AdScenario::Load(AdScenarioFile());
        o.online = [] { return Platform::Reachability().Get() != NetworkReachability::NotReachable; };
        o.screenWidth = static_cast<float>(Screen::Width());
        o.screenHeight = static_cast<float>(Screen::Height());
        // Nothing in the game reads the record; a short one is enough to look at in a debugger.
        o.callsKept = DesktopAdMediation::kGameCallsKept;
        return std::make_shared<DesktopAdMediation>(std::move(o));
    });
}
void Platform::InstallAdMediation(std::shared_ptr<IAdMediation> i) { Install(R().adMediation, std::move(i)); }
std::string Platform::AdScenarioFile() {
    std::lock_guard lock(R().mutex);
    if (!R().adScenarioFile.empty()) return R().adScenarioFile;
    return (std::filesystem::path(Resources::ContentRoot()) / "ad-scenario.json").string();
}
bool Platform::AdDemo() {
    std::lock_guard lock(R().mutex);
    return R().adDemo;
}
void Platform::SetAdDemo(bool on) {
    std::lock_guard lock(R().mutex);
    R().adDemo = on;
}
void Platform::SetAdScenarioFile(const std::string& path) {
    std::lock_guard lock(R().mutex);
    R().adScenarioFile = path;
}
IInstallationId& Platform::InstallationId() {
    return Get(R().installationId, [] { return std::make_shared<DesktopInstallationId>(); });
}
IAttribution& Platform::Attribution() {
    return Get(R().attribution, [] { return std::make_shared<DesktopAttribution>(); });
}
IPushMessaging& Platform::Push() { return Get(R().push, [] { return std::make_shared<DesktopPushMessaging>(); }); }
IReachability& Platform::Reachability() {
    // Takes the offline option at creation; SetForcedOffline passes later changes on.
    return Get(R().reachability, [] { return std::make_shared<DesktopReachability>(ForcedOffline()); });
}
IUrlOpener& Platform::UrlOpener() { return Get(R().urlOpener, [] { return std::make_shared<DesktopUrlOpener>(); }); }
IClipboard& Platform::Clipboard() { return Get(R().clipboard, [] { return std::make_shared<SdlClipboard>(); }); }
IHaptics& Platform::Haptics() { return Get(R().haptics, [] { return std::make_shared<DesktopHaptics>(); }); }
IDevice& Platform::Device() {
    // The insets are passed at creation; SetEmulatedSafeArea afterwards only stores them for the
    // next device made.
    return Get(R().device, [] { return std::make_shared<DesktopDevice>(EmulatedSafeArea()); });
}

void Platform::InstallAnalytics(std::shared_ptr<IAnalytics> i) { Install(R().analytics, std::move(i)); }
void Platform::InstallCrashReporter(std::shared_ptr<ICrashReporter> i) { Install(R().crash, std::move(i)); }
void Platform::InstallRemoteConfig(std::shared_ptr<IRemoteConfig> i) { Install(R().remoteConfig, std::move(i)); }
void Platform::InstallInstallationId(std::shared_ptr<IInstallationId> i) { Install(R().installationId, std::move(i)); }
void Platform::InstallAttribution(std::shared_ptr<IAttribution> i) { Install(R().attribution, std::move(i)); }
void Platform::InstallPush(std::shared_ptr<IPushMessaging> i) { Install(R().push, std::move(i)); }
void Platform::InstallReachability(std::shared_ptr<IReachability> i) { Install(R().reachability, std::move(i)); }
void Platform::InstallUrlOpener(std::shared_ptr<IUrlOpener> i) { Install(R().urlOpener, std::move(i)); }
void Platform::InstallClipboard(std::shared_ptr<IClipboard> i) { Install(R().clipboard, std::move(i)); }
void Platform::InstallHaptics(std::shared_ptr<IHaptics> i) { Install(R().haptics, std::move(i)); }
void Platform::InstallDevice(std::shared_ptr<IDevice> i) { Install(R().device, std::move(i)); }

void Platform::ResetAll() {
    Registry& r = R();
    // Takes over ownership of everything, so that the resets below release no last reference while
    // the mutex is held.
    std::vector<std::shared_ptr<void>> dropped;
    {
        std::lock_guard lock(r.mutex);
        dropped.swap(r.retired);
        // The list copies the slots rather than moving them, so each slot must still be reset
        // below. A new service needs an entry in both places: missing here, its destructor could
        // run under the lock; missing below, it would survive the reset.
        for (std::shared_ptr<void> p :
             {std::shared_ptr<void>(r.analytics), std::shared_ptr<void>(r.crash), std::shared_ptr<void>(r.remoteConfig),
              std::shared_ptr<void>(r.installationId), std::shared_ptr<void>(r.attribution),
              std::shared_ptr<void>(r.push), std::shared_ptr<void>(r.reachability), std::shared_ptr<void>(r.urlOpener),
              std::shared_ptr<void>(r.clipboard), std::shared_ptr<void>(r.haptics), std::shared_ptr<void>(r.device),
              std::shared_ptr<void>(r.adMediation)})
            if (p) dropped.push_back(std::move(p));
        r.analytics.reset();
        r.crash.reset();
        r.remoteConfig.reset();
        r.installationId.reset();
        r.attribution.reset();
        r.push.reset();
        r.reachability.reset();
        r.urlOpener.reset();
        r.clipboard.reset();
        r.haptics.reset();
        r.device.reset();
        r.adMediation.reset();
    }
    // A worker that is asking Platform for reachability needs the mutex; joining it with the mutex
    // held would leave both waiting for ever.
    dropped.clear();  // outside the lock: destructors join their workers
}

std::string Platform::PackageIdentifier() { return BRICKHATCH_PACKAGE_ID; }

std::string Platform::RemoteConfigFile() {
    std::lock_guard lock(R().mutex);
    if (!R().remoteConfigFile.empty()) return R().remoteConfigFile;
    return (std::filesystem::path(Resources::ContentRoot()) / "remote-config.json").string();
}
void Platform::SetRemoteConfigFile(const std::string& path) {
    std::lock_guard lock(R().mutex);
    R().remoteConfigFile = path;
}
bool Platform::ForcedOffline() {
    std::lock_guard lock(R().mutex);
    return R().offline;
}
void Platform::SetForcedOffline(bool offline) {
    std::lock_guard lock(R().mutex);
    R().offline = offline;
    // Reachability read the option when it was made, so an existing desktop one is told as well.
    // The cast gives null for an empty slot or an installed double, and then just the option
    // changes.
    if (auto* d = dynamic_cast<DesktopReachability*>(R().reachability.get())) d->SetForceOffline(offline);
}
std::optional<SafeAreaInsets> Platform::EmulatedSafeArea() {
    std::lock_guard lock(R().mutex);
    return R().safeArea;
}
void Platform::SetEmulatedSafeArea(std::optional<SafeAreaInsets> insets) {
    std::lock_guard lock(R().mutex);
    R().safeArea = insets;
}

// Handles the argument at i, which must be below argc, and tells the caller how far to step: for
// --offline --data-dir saves it returns 1, then 2. Options take effect at once, even if a later
// argument turns out bad. error may be null.
int Platform::ParseCommandLineOption(int argc, char** argv, int i, std::string* error) {
    std::string a = argv[i];
    // Gives the next argument, or null with a message when it is absent or empty: --data-dir at
    // the end yields "--data-dir needs a folder". The pointer is into argv, so nothing is freed.
    auto value = [&](const char* what) -> const char* {
        if (i + 1 < argc && argv[i + 1][0] != '\0') return argv[i + 1];
        if (error) *error = a + " needs " + what;
        return nullptr;
    };
    if (a == "--offline") {
        SetForcedOffline(true);
        return 1;
    }
    if (a == "--data-dir") {
        const char* v = value("a folder");
        if (!v) return -1;
        storage::SetDataFolder(v);
        return 2;
    }
    if (a == "--remote-config") {
        const char* v = value("a JSON file");
        if (!v) return -1;
        SetRemoteConfigFile(v);
        return 2;
    }
    if (a == "--ad-demo") {
        SetAdDemo(true);
        return 1;
    }
    if (a == "--ad-scenario") {
        const char* v = value("a JSON file");
        if (!v) return -1;
        SetAdScenarioFile(v);
        return 2;
    }
    if (a == "--safe-area") {
        const char* v = value("'notch' or LEFT,TOP,RIGHT,BOTTOM pixels");
        if (!v) return -1;
        auto insets = ParseSafeAreaInsets(v);
        // A value that does not parse leaves the insets set earlier as they were.
        if (!insets) {
            if (error) *error = "--safe-area needs 'notch' or LEFT,TOP,RIGHT,BOTTOM pixels, not '" + std::string(v) + "'";
            return -1;
        }
        SetEmulatedSafeArea(insets);
        return 2;
    }
    return 0;
}

// One string literal, valid for the whole run; its last line has no newline. Options added to
// ParseCommandLineOption need a line here too.
const char* Platform::CommandLineHelp() {
    return "  --data-dir DIR     keep saves and logs in DIR (default $XDG_DATA_HOME/brickhatch)\n"
           "  --remote-config F  the JSON file that plays the remote-configuration server\n"
           "  --ad-scenario F    the JSON file that says how the ad SDK stand-in behaves\n"
           "  --ad-demo          development: show a placeholder banner and interstitial\n"
           "  --offline          report no network\n"
           "  --safe-area S      emulate a notch: 'notch' or LEFT,TOP,RIGHT,BOTTOM pixels";
}

}  // namespace engine::platform
