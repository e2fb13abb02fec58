/*
 * Builds the two lists that start-up works through: the subsystem installers to run and the
 * command-line options to offer. Nothing is installed here, since the first list only names
 * functions for its receiver to call. A new subsystem joins by adding its include and a line in
 * the right place.
 */
#include "Installers.h"

#include "ads/AdsInstaller.h"
#include "ads/formats/AdFormatsInstaller.h"
#include "ads/facade/AdsFacadeInstaller.h"
#include "data/GameData.h"
#include "hud/HudInstaller.h"
#include "hud/debug/DebugInstaller.h"
#include "hud/shop/ShopController.h"
#include "level/LevelInstaller.h"
#include "level/shell/ShellScreens.h"
#include "level/LevelPickUps.h"
#include "level/PickUpRunDemo.h"
#include "objects/ObjectsInstaller.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "services/Services.h"
#include "stickmen/StickmenInstaller.h"

namespace brickhatch {

// Position matters: InstallAds sets up the thread dispatcher and the mediation SDK, so it stands
// before the ad formats and the facade.
std::vector<SubsystemInstaller> GameInstallers() {
    return {
        // one line per subsystem installer
        Halvorin::FirebaseManagerNS::InstallServices,
        OrvanGames::InstallGameData,
        OrvanGames::OrvanAdsManager::InstallAds,
        OrvanGames::OrvanAdsManager::InstallAdFormats,
        OrvanGames::OrvanAdsManager::InstallAdsFacade,
        OrvanGames::InstallObjects,
        OrvanGames::InstallStickmen,
        OrvanGames::InstallBrainWorld,
        OrvanGames::InstallLevel,
        OrvanGames::InstallHud,
        Halvorin::ScenesManager::RegisterShellScreens,
        OrvanGames::InstallCollectableLinks,
        OrvanGames::InstallGiftAndDebug,
        OrvanGames::InstallShop,
        OrvanGames::OpenGameplayAtLaunch,  // last: every screen and template is registered
    };
}

// Unlike the installers, each entry here is called at once and its result stored, so these
// functions run whenever the list is built.
std::vector<CommandLineOption> GameCommandLineOptions() {
    return {
        OrvanGames::LevelPreviewOption(),
        OrvanGames::EndScreenOption(),
        OrvanGames::LevelPlayOption(),
        Halvorin::ScenesManager::OpenScreenOption(),
        OrvanGames::PickUpRunOption(),
        OrvanGames::DebugPanelOption(),
        OrvanGames::GiftOption(),
        OrvanGames::ShopOption(),
        OrvanGames::OrvanAdsManager::AdFormatDemoOption(),
        OrvanGames::OrvanAdsManager::AdLoadingDemoOption(),
    };
}

}  // namespace brickhatch
