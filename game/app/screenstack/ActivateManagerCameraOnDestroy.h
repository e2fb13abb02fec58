#pragma once
// On a screen's own camera: the host's background camera is off while this
// camera exists.
#include "engine/core/Component.h"

namespace Halvorin::ScenesManager {

class ActivateManagerCameraOnDestroy : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Halvorin::ScenesManager
