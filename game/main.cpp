// Brickhatch: entry point. Parses the command line and runs the frame loop.
// The game's subsystems are composed here, one installer each, in the order
// they build on one another.
#include "ads/AdsInstaller.h"
#include "ads/formats/AdFormatsInstaller.h"
#include "ads/network/AdNetworkInstaller.h"
#include "app/GameMain.h"
#include "level/LevelInstaller.h"

int main(int argc, char** argv) {
    return brickhatch::GameMain(argc, argv,
                                {
                                    // one line per subsystem installer
                                    OrvanGames::OrvanAdsManager::InstallAds,
                                    OrvanGames::OrvanAdsManager::InstallAdFormats,
                                    OrvanGames::OrvanAdsManager::InstallAdNetwork,
                                    OrvanGames::InstallLevel,
                                },
                                {OrvanGames::LevelPreviewOption(), OrvanGames::OrvanAdsManager::AdFormatDemoOption()});
}
