#pragma once
// The ad-mediation SDK: one door to banners, interstitials, app-open and
// rewarded ads served by whichever ad networks the mediation picks.
//
// Contract every implementation keeps (the ad layer relies on it):
// - No handler is ever called inside the call that caused it; answers come
//   later, from the SDK's own thread.
// - IsReady is true before the loaded event is delivered and false from the
//   moment Show accepts the ad.
// - Every Show ends in exactly one hidden or one display-failed event.
// - Without a network route a load fails with kAdErrorNoConnection.
// - Every call may be made from any thread; handlers run with no SDK lock
//   held, so they may call back into the SDK.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::platform {

enum class AdKind { Banner = 0, Interstitial = 1, AppOpen = 2, Rewarded = 3 };

enum class AdEvent {
    Loaded = 0,
    LoadFailed = 1,
    Displayed = 2,
    DisplayFailed = 3,
    Clicked = 4,
    Hidden = 5,
    RevenuePaid = 6,
    RewardReceived = 7,  // rewarded only
    Expanded = 8,        // banner only: the banner opened a full-screen view
    Collapsed = 9,       // banner only: that view closed again
};

/// Where a banner sits on the screen.
enum class BannerAnchor {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// Whether the user is where the GDPR applies; Unknown until initialised.
enum class ConsentGeography { Unknown = 0, Gdpr = 1, Other = 2 };

// Error codes carried by AdError::code.
inline constexpr int kAdErrorNoFill = 204;
inline constexpr int kAdErrorNetwork = -1000;
inline constexpr int kAdErrorNoConnection = -1009;
inline constexpr int kAdErrorNotReady = -24;
inline constexpr int kAdErrorAlreadyShowing = -23;
inline constexpr int kAdErrorNotInitialized = -5;
inline constexpr int kAdErrorInvalidAdUnit = -8;

struct AdError {
    int code = 0;
    std::string message;
};

/// What the SDK tells about the ad an event is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    /// Revenue of the impression in currency units; negative when it could not be determined.
    double revenue = 0.0;
    /// How exact `revenue` is: "publisher_defined", "exact", "estimated", "undefined".
    std::string revenuePrecision;
    std::string placement;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// One event as delivered to handlers. `error` is set for LoadFailed and
/// DisplayFailed, `reward` for RewardReceived.
struct AdEventArgs {
    AdKind kind = AdKind::Banner;
    AdEvent event = AdEvent::Loaded;
    std::string adUnitId;
    AdInfo info;
    AdError error;
    AdReward reward;
};

struct AdSdkConfiguration {
    ConsentGeography consentGeography = ConsentGeography::Unknown;
};

/// A banner's frame in screen pixels (origin top left).
struct BannerLayout {
    float x = 0, y = 0, width = 0, height = 0;
};

using AdHandlerId = std::uint64_t;

class IAdMediation {
public:
    using EventHandler = std::function<void(const AdEventArgs&)>;
    using InitializedHandler = std::function<void(const AdSdkConfiguration&)>;
    /// No error: the form was shown (and closed).
    using ConsentFormHandler = std::function<void(const std::optional<AdError>& error)>;

    virtual ~IAdMediation() = default;

    // Start-up.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the SDK; the initialised handlers are told once it is up. Later calls do nothing.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() = 0;
    virtual AdHandlerId AddInitializedHandler(InitializedHandler handler) = 0;
    virtual AdSdkConfiguration Configuration() = 0;

    // Event handlers, per format and event. Removing waits for nothing; a
    // handler removed while an event is being delivered is not called again.
    virtual AdHandlerId Subscribe(AdKind kind, AdEvent event, EventHandler handler) = 0;
    virtual void Unsubscribe(AdHandlerId id) = 0;

    // Consent and tools.
    /// Shows the consent form for a user who already answered it; answers once.
    virtual void ShowConsentFlowForExistingUser(ConsentFormHandler onDone) = 0;
    virtual void ShowMediationDebugger() = 0;

    // Banners, one per ad unit.
    virtual void CreateBanner(const std::string& adUnitId, BannerAnchor anchor) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    /// Loads a new banner now (a manual refresh).
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;
    /// Known keys: "adaptive_banner" ("True"/"False"), "mute_audio"; others are kept and ignored.
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    /// Frame of the banner in pixels; zero size when there is no such banner.
    virtual BannerLayout GetBannerLayout(const std::string& adUnitId) = 0;
    /// Pixels per density-independent point.
    virtual float ScreenDensity() = 0;

    // Full-screen formats (interstitial, app-open, rewarded). `kind` Banner is refused.
    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement = "",
                      const std::string& customData = "") = 0;
};

const char* ToString(AdKind kind);
const char* ToString(AdEvent event);
const char* ToString(ConsentGeography geography);

}  // namespace engine::platform
