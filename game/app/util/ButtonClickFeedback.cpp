/*
 * Hooks the button of the same object at Start, so that a click reaches AppShell::PlayClickSound;
 * without a button nothing is hooked.
 */
#include "app/util/ButtonClickFeedback.h"

#include "app/util/AppShellServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Halvorin {

void ButtonClickFeedback::Start() {
    _button = GetComponent<engine::ui::Button>();
    if (auto* b = _button.Get()) {
        // The handle turns a click after this component's end into a no-op.
        engine::Handle<ButtonClickFeedback> self(this);
        b->onClick.Add(this, [self] {
            if (self) self->PlayButtonFeedBack();
        });
    }
}

void ButtonClickFeedback::PlayButtonFeedBack() { AppShell::PlayClickSound(); }

}  // namespace Halvorin
