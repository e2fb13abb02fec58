#pragma once
// Plays the UI click sound (with its haptic, under the player's switches) when
// the button on the same object is clicked.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace Halvorin {

class ButtonClickFeedback : public engine::Component {
public:
    /// A haptic preset of the haptics library (-1: none); the click plays the catalogue's own.
    int pattern = -1;
    engine::Handle<engine::ui::Button> _button;

    void Start() override;
    void PlayButtonFeedBack();
};

}  // namespace Halvorin
