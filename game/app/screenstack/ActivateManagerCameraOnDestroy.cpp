#include "app/screenstack/ActivateManagerCameraOnDestroy.h"

#include "app/screenstack/Manager.h"
#include "app/screenstack/ManagerObject.h"

namespace Halvorin::ScenesManager {

void ActivateManagerCameraOnDestroy::Start() {
    if (ManagerObject* host = Manager::Object()) host->ToggleBackgroundCamera(false);
}

void ActivateManagerCameraOnDestroy::OnDestroy() {
    // Never creates the host: this also runs while the whole world is torn down.
    if (ManagerObject* host = Manager::PeekObject()) host->ToggleBackgroundCamera(true);
}

}  // namespace Halvorin::ScenesManager
