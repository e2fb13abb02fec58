/*
 * Routes each ad or consent call to the controller wired for it in adComponents, looking the
 * handle up afresh every time. Nothing is cached or queued here, so a call made while a slot is
 * empty is dropped and not replayed once the slot is filled. Calls that carry a continuation still
 * answer it in that case, and queries return false. Load, show and on-screen state live in the
 * controllers, which is why these methods need no order among themselves.
 */
#include "ads/network/AbstractNetworkAdsManager.h"

namespace OrvanGames::OrvanAdsManager::API {

// The callback is moved only in the branch that has a flow, so the other branch still holds it and
// can report false, meaning no form was shown. The same split is used by the show methods below.
void AbstractNetworkAdsManager::ShowConsentForm(std::function<void(bool)> onShown) {
    if (auto* flow = adComponents.privacyFlow.Get())
        flow->ShowConsentForm(std::move(onShown));
    else if (onShown)
        onShown(false);
}

// False can also mean that no consent flow is wired, so it does not prove the user is outside the
// region.
bool AbstractNetworkAdsManager::IsUserInGDPRGeography() {
    auto* flow = adComponents.privacyFlow.Get();
    return flow && flow->IsUserInGDPRGeography();
}

void AbstractNetworkAdsManager::ResetConsentFormValue() {
    if (auto* flow = adComponents.privacyFlow.Get()) flow->ResetForm();
}

void AbstractNetworkAdsManager::ShowBanner(const std::string& placementID, bool isCollapsible, BannerSize size,
                                           BannerPosition position) {
    if (auto* b = adComponents.bannerAd.Get()) b->ShowBanner(placementID, isCollapsible, size, position);
}

void AbstractNetworkAdsManager::HideBanner() {
    if (auto* b = adComponents.bannerAd.Get()) b->HideBanner();
}

// Reports whether the game wants the banner visible, which can be true before a banner is actually
// on screen.
bool AbstractNetworkAdsManager::IsBannerOn() {
    auto* b = adComponents.bannerAd.Get();
    return b && b->IsBannerOpened();
}

void AbstractNetworkAdsManager::ToggleAutoRefreshBanner(bool isOn) {
    if (auto* b = adComponents.bannerAd.Get()) b->ToggleAutoRefreshBanner(isOn);
}

void AbstractNetworkAdsManager::ManualRefreshBanner() {
    if (auto* b = adComponents.bannerAd.Get()) b->ManualRefreshBanner();
}

void AbstractNetworkAdsManager::PreloadOpenAd() {
    if (auto* o = adComponents.openAd.Get()) o->PreloadOpenAd();
}

void AbstractNetworkAdsManager::LoadOpenAd(const std::string& placementID) {
    if (auto* o = adComponents.openAd.Get()) o->LoadOpenAd(placementID);
}

// With no controller the continuation runs before this method returns, so callers must be ready
// for it to fire inside their own call.
void AbstractNetworkAdsManager::ShowOpenAd(const std::string& placementID, std::function<void()> onAdClosed) {
    if (auto* o = adComponents.openAd.Get())
        o->ShowOpenAd(placementID, std::move(onAdClosed));
    else if (onAdClosed)
        onAdClosed();
}

// The placement is dropped because the controller's readiness query takes none.
bool AbstractNetworkAdsManager::IsOpenAdAvailable(const std::string& /*placementID*/) {
    auto* o = adComponents.openAd.Get();
    return o && o->IsOpenAdReadyToShow();
}

bool AbstractNetworkAdsManager::IsShowingOpenAd() {
    auto* o = adComponents.openAd.Get();
    return o && o->IsShowingOpenAd();
}

// Resets the controller's ad data and then requests a load, in that order, so the reset cannot
// touch the load just requested. LoadInterstitial skips the reset.
void AbstractNetworkAdsManager::PreloadInterstitial() {
    if (auto* i = adComponents.interstitialAd.Get()) {
        i->ResetInterstitialAdData();
        i->LoadInterstitial(std::string());
    }
}

void AbstractNetworkAdsManager::LoadInterstitial(const std::string& placementID) {
    if (auto* i = adComponents.interstitialAd.Get()) i->LoadInterstitial(placementID);
}

void AbstractNetworkAdsManager::ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                                                 float minLoadingTime) {
    if (auto* i = adComponents.interstitialAd.Get())
        i->ShowInterstitial(placementID, std::move(onAdClosed), minLoadingTime);
    else if (onAdClosed)
        onAdClosed();
}

bool AbstractNetworkAdsManager::CanShowInterstitial(const std::string& placementID) {
    auto* i = adComponents.interstitialAd.Get();
    return i && i->IsInterstitialReadyToShow(placementID);
}

// An empty slot reads as too soon, so a caller that waits for true holds its interstitial back.
bool AbstractNetworkAdsManager::HasEnoughTimePassedSinceLastInter() {
    auto* i = adComponents.interstitialAd.Get();
    return i && i->HasEnoughTimePassedSinceLastInter();
}

void AbstractNetworkAdsManager::ResetTimeBetweenInterCountDown() {
    if (auto* i = adComponents.interstitialAd.Get()) i->ResetTimeBetweenInterCountDown();
}

// True while a show request is being served, which can include the time before the ad appears.
bool AbstractNetworkAdsManager::IsShowingInterstitial() {
    auto* i = adComponents.interstitialAd.Get();
    return i && i->IsShowingInter();
}

void AbstractNetworkAdsManager::PreloadRewardedAd() {
    if (auto* r = adComponents.rewardedAd.Get()) r->PreloadRewardedAds();
}

void AbstractNetworkAdsManager::LoadRewarded(const std::string& placementID) {
    if (auto* r = adComponents.rewardedAd.Get()) r->LoadReward(placementID);
}

// A false answer covers both an unearned reward and a missing controller; the caller cannot tell
// them apart.
void AbstractNetworkAdsManager::ShowRewarded(const std::string& placementID, std::function<void(bool)> rewardCallback,
                                             float minLoadingTime) {
    if (auto* r = adComponents.rewardedAd.Get())
        r->ShowRewarded(placementID, std::move(rewardCallback), minLoadingTime);
    else if (rewardCallback)
        rewardCallback(false);
}

// Unlike the app-open query, the placement is passed on, so the answer may differ between
// placements.
bool AbstractNetworkAdsManager::CanShowRewardedAd(const std::string& placementID) {
    auto* r = adComponents.rewardedAd.Get();
    return r && r->IsRewardedReadyToShow(placementID);
}

// Follows the controller's request flag, not the screen, so it can differ from what the player
// sees.
bool AbstractNetworkAdsManager::IsShowingRewarded() {
    auto* r = adComponents.rewardedAd.Get();
    return r && r->IsShowingRewarded();
}

}  // namespace OrvanGames::OrvanAdsManager::API
