/*
 * Switches its object off at start if the running platform is listed in deactivePlatforms; on
 * other platforms the object is left as it is.
 */
#include "app/util/PlatformCheckSwitchActive.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

namespace Halvorin::Utils {

void PlatformCheckSwitchActive::Start() {
    auto running = engine::platform::Platform::Device().Platform();
    if (std::find(deactivePlatforms.begin(), deactivePlatforms.end(), running) != deactivePlatforms.end()) {
        active = false;
        GetGameObject().SetActive(false);
    }
}

}  // namespace Halvorin::Utils
