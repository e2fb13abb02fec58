/*
 * Empties the static events of the hub in one call, so that handlers left by one test do not run
 * in the next. The events live as long as the program, and destroying a listener does not by
 * itself empty them here.
 */
#include "ads/facade/OrvanAdsManagerCallbacks.h"

namespace OrvanGames::OrvanAdsManager::API {

void OrvanAdsManagerCallbacks::ClearAll() {
    // Takes the events by reference, so the hub's own objects are emptied and not copies, and
    // folds over them in the order given. Being generic, it accepts both the argument-less request
    // events and the ones carrying ad data. The lists below are written by hand: an event added to
    // the hub must be added here too.
    auto clear = [](auto&... events) { (events.Clear(), ...); };
    clear(Banner::OnBannerRequested, Banner::OnBannerLoadedEvent, Banner::OnBannerLoadedFailedEvent,
          Banner::OnBannerDisplayedEvent, Banner::OnBannerFailedToDisplayEvent, Banner::OnBannerClickedEvent,
          Banner::OnBannerPaidEvent, Banner::OnBannerClosedEvent);
    clear(OpenAd::OnOpenAdRequested, OpenAd::OnOpenAdLoadedEvent, OpenAd::OnOpenAdLoadedFailedEvent,
          OpenAd::OnOpenAdDisplayedEvent, OpenAd::OnOpenAdFailedToDisplayEvent, OpenAd::OnOpenAdClickedEvent,
          OpenAd::OnOpenAdPaidEvent, OpenAd::OnOpenAdClosedEvent);
    clear(Interstitial::OnInterstitialRequested, Interstitial::OnInterstitialLoadedEvent,
          Interstitial::OnInterstitialLoadedFailedEvent, Interstitial::OnInterstitialDisplayedEvent,
          Interstitial::OnInterstitialFailedToDisplayEvent, Interstitial::OnInterstitialClickedEvent,
          Interstitial::OnInterstitialPaidEvent, Interstitial::OnInterstitialClosedEvent);
    clear(Rewarded::OnRewardedAdRequested, Rewarded::OnRewardedLoadedEvent, Rewarded::OnRewardedLoadedFailedEvent,
          Rewarded::OnRewardedDisplayedEvent, Rewarded::OnRewardedFailedToDisplayEvent,
          Rewarded::OnRewardedClickedEvent, Rewarded::OnRewardedPaidEvent, Rewarded::OnRewardedClosedEvent,
          Rewarded::OnRewardedCompleteEvent);
    Common::OnToggleLoading.Clear();
}

}  // namespace OrvanGames::OrvanAdsManager::API
