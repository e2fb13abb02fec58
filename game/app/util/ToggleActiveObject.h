#pragma once
// Shows one of two objects according to the state of the toggle on the same object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Toggle;
}

namespace Halvorin {

class ToggleActiveObject : public engine::Component {
public:
    engine::Handle<engine::GameObject> onObject;
    engine::Handle<engine::GameObject> offObject;
    engine::Handle<engine::ui::Toggle> m_Toggle;
    bool isInit = false;

    void Awake() override { Init(); }
    void Start() override;
    /// Takes the toggle, applies its state and follows it (once).
    void Init();
    void OnToggle(bool value);
    void SetInteractable(bool active);

private:
    void PlayAudio(bool) {}
};

}  // namespace Halvorin
