/*
 * Connects a UI control to the debug mode kept by DebugManager. Start picks the binding from
 * uiType once; a toggle passes its own value on, while a button goes through ToggleDebugMode,
 * which inverts the current mode.
 */
#include "app/util/DebugModeToggle.h"

#include "app/util/DebugManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace Halvorin::Utils {

void DebugModeToggle::Start() {
    switch (uiType) {
        case InteractType::Toggle: {
            auto* toggle = GetComponent<engine::ui::Toggle>();
            if (!toggle) {
                engine::Log::Warning("DebugModeToggle on '" + GetGameObject().Name() + "' has no toggle");
                return;
            }
            // Taken over before the handler is added, so showing the current mode at start does
            // not set it again.
            toggle->SetIsOnWithoutNotify(DebugManager::DebugModeActive());
            toggle->onValueChanged.Add(this, [](bool on) { DebugManager::SetDebugModeActive(on); });
            break;
        }
        case InteractType::Button: {
            auto* button = GetComponent<engine::ui::Button>();
            if (!button) {
                engine::Log::Warning("DebugModeToggle on '" + GetGameObject().Name() + "' has no button");
                return;
            }
            // The click handler calls into this component, so it holds a handle and does nothing
            // once the component is gone.
            engine::Handle<DebugModeToggle> self(this);
            button->onClick.Add(this, [self] {
                if (self) self->ToggleDebugMode();
            });
            break;
        }
        case InteractType::Manual:
            break;
    }
}

void DebugModeToggle::ToggleDebugMode() { DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive()); }

void DebugModeToggle::ToggleDebugMode(bool value) { DebugManager::SetDebugModeActive(value); }

}  // namespace Halvorin::Utils
