#pragma once
// Registers the facade's templates, lets the consent button reach the facade,
// and starts the ad layer at launch: the facade's start-up routine starts the
// network, waits for remote configuration, shows the splash ad when one is
// due and preloads the formats. (Once the start-up screen exists it makes
// this call itself; a second Initialize is ignored.)
namespace OrvanGames::OrvanAdsManager {
void InstallAdsFacade();
}
