#pragma once
// Where game code reaches the platform's services. Each accessor returns the
// installed implementation, creating the desktop one on first use; tests
// install doubles with the Install... setters. An implementation that is
// replaced stays alive until ResetAll(), so a reference taken earlier never
// dangles.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AdMediation.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/InstallationId.h"
#include "engine/platform/PushMessaging.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/UrlOpener.h"

namespace engine::platform {

class Platform {
public:
    static IAnalytics& Analytics();
    static ICrashReporter& CrashReporter();
    static IRemoteConfig& RemoteConfig();
    static IInstallationId& InstallationId();
    static IAttribution& Attribution();
    static IPushMessaging& Push();
    static IReachability& Reachability();
    static IUrlOpener& UrlOpener();
    static IClipboard& Clipboard();
    static IHaptics& Haptics();
    static IDevice& Device();
    /// The ad-mediation SDK (desktop: threaded, behaving as the ad scenario file says).
    static IAdMediation& AdMediation();

    // A null pointer brings back the desktop implementation on next use.
    static void InstallAnalytics(std::shared_ptr<IAnalytics> impl);
    static void InstallCrashReporter(std::shared_ptr<ICrashReporter> impl);
    static void InstallRemoteConfig(std::shared_ptr<IRemoteConfig> impl);
    static void InstallInstallationId(std::shared_ptr<IInstallationId> impl);
    static void InstallAttribution(std::shared_ptr<IAttribution> impl);
    static void InstallPush(std::shared_ptr<IPushMessaging> impl);
    static void InstallReachability(std::shared_ptr<IReachability> impl);
    static void InstallUrlOpener(std::shared_ptr<IUrlOpener> impl);
    static void InstallClipboard(std::shared_ptr<IClipboard> impl);
    static void InstallHaptics(std::shared_ptr<IHaptics> impl);
    static void InstallDevice(std::shared_ptr<IDevice> impl);
    static void InstallAdMediation(std::shared_ptr<IAdMediation> impl);
    /// Drops every implementation, installed or default (between tests).
    static void ResetAll();

    /// The app's package identifier (a build setting).
    static std::string PackageIdentifier();

    // Start-up options; set them before the services are first used.
    /// The file that plays the remote-configuration server (default content/remote-config.json).
    static std::string RemoteConfigFile();
    static void SetRemoteConfigFile(const std::string& path);
    /// The ad scenario the desktop ad SDK plays (default content/ad-scenario.json).
    static std::string AdScenarioFile();
    static void SetAdScenarioFile(const std::string& path);
    /// Development: the ads installer shows a banner and an interstitial at start (--ad-demo).
    static bool AdDemo();
    static void SetAdDemo(bool on);
    static bool ForcedOffline();
    static void SetForcedOffline(bool offline);
    static std::optional<SafeAreaInsets> EmulatedSafeArea();
    static void SetEmulatedSafeArea(std::optional<SafeAreaInsets> insets);

    /// Reads one of --data-dir DIR, --remote-config FILE, --ad-scenario FILE, --offline, --safe-area
    /// INSETS at argv[i]. Returns how many arguments it took, 0 when argv[i] is
    /// not one of these, -1 with `error` set when its value is missing or bad.
    static int ParseCommandLineOption(int argc, char** argv, int i, std::string* error);
    static const char* CommandLineHelp();
};

}  // namespace engine::platform
