#pragma once
// Registers the facade's templates, lets the consent button reach the facade,
// and starts the ad layer at launch: the facade's start-up routine starts the
// network, waits for remote configuration, shows the splash ad when one is
// due and preloads the formats. (Once the start-up screen exists it makes
// this call itself; a second Initialize is ignored.)
#include "app/GameMain.h"

namespace OrvanGames::OrvanAdsManager {
void InstallAdsFacade();
/// The start-up screen reports the ad start-up's end here (log line, development views).
void AdsStartupFinished(bool networkReady);

/// Development: "--ad-loading S" raises the ad loading overlay S real seconds
/// after the ad layer's start-up, and leaves it up (to look at it).
brickhatch::CommandLineOption AdLoadingDemoOption();
}
