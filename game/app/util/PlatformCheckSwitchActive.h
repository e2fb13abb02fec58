#pragma once
// Switches its object off on the platforms listed for it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Device.h"

namespace Halvorin::Utils {

class PlatformCheckSwitchActive : public engine::Component {
public:
    std::vector<engine::platform::RuntimePlatform> deactivePlatforms;
    bool active = true;

    void Start() override;
};

}  // namespace Halvorin::Utils
