/*
 * Mirrors a toggle's state onto two objects, one active while it is on and the other while it is
 * off. Init subscribes once, whether Awake or an earlier SetInteractable call gets there first,
 * and Start adds a second listener for the audio hook.
 */
#include "app/util/ToggleActiveObject.h"

#include "engine/ui/Selectable.h"

namespace Halvorin {

void ToggleActiveObject::Init() {
    if (isInit) return;
    m_Toggle = GetComponent<engine::ui::Toggle>();
    if (auto* t = m_Toggle.Get()) {
        // Applied by hand first, since the listener hears only later changes.
        OnToggle(t->IsOn());
        engine::Handle<ToggleActiveObject> self(this);
        t->onValueChanged.Add(this, [self](bool on) {
            if (self) self->OnToggle(on);
        });
    }
    isInit = true;
}

void ToggleActiveObject::Start() {
    if (auto* t = m_Toggle.Get()) {
        engine::Handle<ToggleActiveObject> self(this);
        t->onValueChanged.Add(this, [self](bool on) {
            if (self) self->PlayAudio(on);
        });
    }
}

void ToggleActiveObject::OnToggle(bool value) {
    if (auto* on = onObject.Get()) on->SetActive(value);
    if (auto* off = offObject.Get()) off->SetActive(!value);
}

void ToggleActiveObject::SetInteractable(bool active) {
    Init();
    if (auto* t = m_Toggle.Get()) t->interactable = active;
}

}  // namespace Halvorin
