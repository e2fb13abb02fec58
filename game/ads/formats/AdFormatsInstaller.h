#pragma once
// Registers the four format controllers as the network manager's
// sub-templates ("MAX_AdsManager/MaxBanner", ".../MaxOpenAd",
// ".../MaxInterstitial", ".../MaxRewarded"), so the manager wires them
// instead of inert ones; the built-in format host learns the controllers as
// they are made. Runs before the network manager is made.
#include "app/GameMain.h"

namespace OrvanGames::OrvanAdsManager {
void InstallAdFormats();

/// Development: "--ad-format banner|interstitial|openad|rewarded" shows the
/// bottom banner and then, for the full-screen names, that format once it has
/// loaded, through the network manager.
brickhatch::CommandLineOption AdFormatDemoOption();
}
