#pragma once
// The ad layer's start-up step (game/main.cpp): the main-thread dispatcher
// joins the frame loop and the ad-mediation SDK is started, with its
// placeholder window when the game has one. Nothing shows ads yet.
namespace OrvanGames::OrvanAdsManager {
void InstallAds();
}
