#pragma once
// The ad network's start-up step (game/main.cpp, after the ad layer's own):
// registers the network manager's template, starts the selected network (the
// ad-mediation SDK initialises through MaxAdsManager) and has the remote ad
// configuration read once the remote fetch has answered: the scalars and the
// placement table always, the ad-unit ids and waterfalls after a successful
// fetch.
namespace OrvanGames::OrvanAdsManager {
void InstallAdNetwork();
}
