#pragma once
// The network manager of the ad-mediation SDK (the only network the game
// supports). One lives for the whole run, made from the template
// "MAX_AdsManager" on first use; a second one destroys itself.
//
// The template adds the consent flow and, for each ad format, builds the
// format's controller from the sub-template named below when one is
// registered (the format controllers register theirs); a format without one
// gets an inert controller that refuses and answers at once.
#include <optional>
#include <string>

#include "ads/network/AbstractNetworkAdsManager.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API {

class MaxAdsManager final : public AbstractNetworkAdsManager {
public:
    static constexpr const char* resourcePath = "MAX_AdsManager";
    // Sub-templates of the format controllers: each builder adds its
    // controller component to the object it is given.
    static constexpr const char* bannerTemplate = "MAX_AdsManager/MaxBanner";
    static constexpr const char* openAdTemplate = "MAX_AdsManager/MaxOpenAd";
    static constexpr const char* interstitialTemplate = "MAX_AdsManager/MaxInterstitial";
    static constexpr const char* rewardedTemplate = "MAX_AdsManager/MaxRewarded";

    /// Stored-settings key of this install's random user id.
    static constexpr const char* userIdKey = "AD_USER_ID";

    /// The live manager, made from the template when there is none.
    static MaxAdsManager* Instance();
    static bool HasInstance();

    void Awake() override;
    void OnDestroy() override;

    /// Subscribes to the SDK's initialised notification, then starts the SDK.
    void Initialize() override;
    void OpenDebuggerMenu() override;

    /// This install's user id: made once, kept in stored settings.
    static std::string UserId();

    /// Registers the template "MAX_AdsManager" (once).
    static void RegisterTemplate();
    /// Forgets the instance (between tests).
    static void ResetForTests();

private:
    std::optional<engine::platform::AdHandlerId> initHandler_;
};

}  // namespace OrvanGames::OrvanAdsManager::API
