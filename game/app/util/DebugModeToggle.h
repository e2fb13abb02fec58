#pragma once
// Flips the debug mode from the button or toggle on the same object; Manual
// leaves the binding to the designers (ToggleDebugMode).
#include "engine/core/Component.h"

namespace Halvorin::Utils {

class DebugModeToggle : public engine::Component {
public:
    enum class InteractType { Manual = 0, Button = 1, Toggle = 2 };
    InteractType uiType = InteractType::Button;

    void Start() override;
    void ToggleDebugMode();
    void ToggleDebugMode(bool value);
};

}  // namespace Halvorin::Utils
