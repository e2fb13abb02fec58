/*
 * Fills the engine's scene and template registries for the app shell. Those of the functions
 * called that build screens file a builder under a scene name, and the loading curtain files one
 * under a template path, so the objects themselves are made later, on demand.
 */
#include "app/screens/AppShellScreens.h"

#include "app/loading/LoadingScreen.h"
#include "app/screens/ManualSceneLoadingController.h"
#include "app/screens/NoInternetPopupController.h"
#include "app/screens/PolicyAgreementController.h"
#include "app/screens/PopupController.h"
#include "app/screens/TemplateController.h"
#include "app/util/DebugSwitchExampleController.h"
#include "app/util/ToastMessage.h"

namespace Halvorin {

void RegisterAppShellScreens() {
    ScenesManager::NoInternetPopupController::Register();
    ScenesManager::PopupController::Register();
    ScenesManager::PolicyAgreementController::Register();
    ScenesManager::TemplateController::Register();
    ScenesManager::PopupTemplateController::Register();
    Utils::DebugSwitchExampleController::Register();
    Utils::LoadingScreen::RegisterTemplate();
    Utils::ToastMessage::RegisterTemplate();
    // ManualSceneLoadingController::Instance() instantiates this template on first use, so it has
    // to be registered before that call.
    ScenesManager::ManualSceneLoadingController::RegisterTemplate();
}

}  // namespace Halvorin
