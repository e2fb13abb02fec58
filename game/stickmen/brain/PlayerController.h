#pragma once
// The player's brain: feeds the on-screen joystick (mouse or touch as the
// thumb, WASD and the arrows too) to whatever the brain steers on every
// physics step, points the gameplay camera at the stickman and then its
// fighter, and writes the saved player name into the name tag. The joystick
// and its canvas are part of the player-brain template, made with the brain.
#include "engine/input/Joystick.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace OrvanGames {

class PlayerController : public AbstractStickmanLogicController {
public:
    engine::Handle<engine::input::Joystick> _controlJoyStick;
    /// The canvas that draws the joystick (it takes the main camera when the brain is made).
    engine::Handle<engine::Component> _joystickCanvas;

    void SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                       std::shared_ptr<const SO_ColorData> colorData, std::shared_ptr<const SO_ThemeData> themeData,
                       bool isPlayer) override;
    void UnBoxContainer() override { AbstractStickmanLogicController::UnBoxContainer(); }
    void StartFight() override;

    /// The last joystick input as (horizontal, 0, vertical).
    const engine::Vec3& ControlValue() const { return _controlValue; }

    void Start() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void SetUpName() override;
    void FinishUnBoxContainer() override;

private:
    engine::Vec3 _controlValue{0.f};
};

}  // namespace OrvanGames
