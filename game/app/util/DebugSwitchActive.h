#pragma once
// Shows its object only in debug mode (in a development build), or only in
// development builds. With listenToDebugModeChange it follows the debug mode
// as it changes, also while its object is switched off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Halvorin::Utils {

class DebugSwitchActive : public engine::Component {
public:
    enum class Modes { ShowOnlyInDebugMode = 0, ShowInDebugBuild = 2 };
    Modes mode = Modes::ShowOnlyInDebugMode;
    bool listenToDebugModeChange = false;

    void Awake() override;
    void OnDestroy() override;
    /// Switches the object on or off for the current build and mode.
    void Apply();
    /// Set-up check: a mode that is not a defined value is reported.
    bool OnValidate() const;

private:
    engine::EventToken token_ = 0;
};

}  // namespace Halvorin::Utils
