#pragma once
// The debugging kit's sample scene ("DebugSwitchExample"): starts the error
// logger, flips the debug mode (with a toast and a scene reload) and raises a
// test error.
#include "engine/core/Component.h"

namespace Halvorin::Utils {

class DebugSwitchExampleController : public engine::Component {
public:
    static constexpr const char* kSceneName = "DebugSwitchExample";

    void Start() override;
    void OnToggleDebugMode();
    void OnTestError();

    static void Register();
};

}  // namespace Halvorin::Utils
