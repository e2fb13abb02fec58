#include "Installers.h"

#include "ads/AdsInstaller.h"
#include "level/LevelInstaller.h"
#include "objects/ObjectsInstaller.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "stickmen/StickmenInstaller.h"

namespace brickhatch {

std::vector<SubsystemInstaller> GameInstallers() {
    return {
        // one line per subsystem installer
        OrvanGames::OrvanAdsManager::InstallAds,
        OrvanGames::InstallObjects,
        OrvanGames::InstallStickmen,
        OrvanGames::InstallBrainWorld,
        OrvanGames::InstallLevel,
    };
}

std::vector<CommandLineOption> GameCommandLineOptions() {
    return {
        OrvanGames::LevelPreviewOption(),
    };
}

}  // namespace brickhatch
