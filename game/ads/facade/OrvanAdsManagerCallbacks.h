#pragma once
// The ad layer's event hub: everything that happens to an ad is announced
// here, one nested class per format. Listeners add a handler (keeping the
// token) and remove it again; a raise runs, on the raiser's thread, the
// handlers present when it began, once each, in the order they were added. A
// handler removed during a raise is not called after its removal, and one
// added during a raise waits for the next. Adding, removing and raising are
// safe from any thread; handlers run outside the hub's lock, and once Remove
// returns (from outside a handler) the removed handler is not running.
//
// Some events are raised on the SDK's callback thread (the banner's, except
// its load failure, and the app-open paid event): their listeners must not
// touch engine objects directly.
#include "ads/facade/AdData.h"
#include "engine/core/Event.h"

namespace OrvanGames::OrvanAdsManager::API {

class OrvanAdsManagerCallbacks {
public:
    using AdEvent = engine::SyncEvent<const AdData&>;
    using RequestEvent = engine::SyncEvent<>;

    class Banner {
    public:
        static inline RequestEvent OnBannerRequested;
        static inline AdEvent OnBannerLoadedEvent;
        static inline AdEvent OnBannerLoadedFailedEvent;
        static inline AdEvent OnBannerDisplayedEvent;
        static inline AdEvent OnBannerFailedToDisplayEvent;
        static inline AdEvent OnBannerClickedEvent;
        static inline AdEvent OnBannerPaidEvent;
        static inline AdEvent OnBannerClosedEvent;
    };

    class OpenAd {
    public:
        static inline RequestEvent OnOpenAdRequested;
        static inline AdEvent OnOpenAdLoadedEvent;
        static inline AdEvent OnOpenAdLoadedFailedEvent;
        static inline AdEvent OnOpenAdDisplayedEvent;
        static inline AdEvent OnOpenAdFailedToDisplayEvent;
        static inline AdEvent OnOpenAdClickedEvent;
        static inline AdEvent OnOpenAdPaidEvent;
        static inline AdEvent OnOpenAdClosedEvent;
    };

    class Interstitial {
    public:
        static inline RequestEvent OnInterstitialRequested;
        static inline AdEvent OnInterstitialLoadedEvent;
        static inline AdEvent OnInterstitialLoadedFailedEvent;
        static inline AdEvent OnInterstitialDisplayedEvent;
        static inline AdEvent OnInterstitialFailedToDisplayEvent;
        static inline AdEvent OnInterstitialClickedEvent;
        static inline AdEvent OnInterstitialPaidEvent;
        static inline AdEvent OnInterstitialClosedEvent;
    };

    class Rewarded {
    public:
        static inline RequestEvent OnRewardedAdRequested;
        static inline AdEvent OnRewardedLoadedEvent;
        static inline AdEvent OnRewardedLoadedFailedEvent;
        static inline AdEvent OnRewardedDisplayedEvent;
        static inline AdEvent OnRewardedFailedToDisplayEvent;
        static inline AdEvent OnRewardedClickedEvent;
        static inline AdEvent OnRewardedPaidEvent;
        static inline AdEvent OnRewardedClosedEvent;
        static inline AdEvent OnRewardedCompleteEvent;
    };

    class Common {
    public:
        /// The ad loading overlay went up (true) or down (false).
        static inline engine::SyncEvent<bool> OnToggleLoading;
    };

    /// Removes every handler of every event (between tests).
    static void ClearAll();
};

}  // namespace OrvanGames::OrvanAdsManager::API
