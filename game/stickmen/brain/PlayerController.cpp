/*
 * Turns the joystick reading into movement of whatever ControllingItem() returns, once per physics
 * step. The overridden set-up, unboxing and fight steps run the base version first and then add
 * the player's part, because they read _character and _fightWeapon, which belong to the base.
 * Camera moves and the hit effect go through IBrainWorld::Current(), and each use is skipped when
 * there is no current world.
 */
#include "stickmen/brain/PlayerController.h"

#include "data/events/PlayerInputEvents.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {

void PlayerController::Start() {
    // The template cannot know the scene's camera; the canvas takes it when the brain is made.
    if (auto* canvas = dynamic_cast<engine::ui::Canvas*>(_joystickCanvas.Get()))
        if (engine::render::Camera* cam = engine::render::Camera::Main()) canvas->SetWorldCamera(engine::Handle<engine::render::Camera>(cam));
}

void PlayerController::SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                                     std::shared_ptr<const SO_ColorData> colorData,
                                     std::shared_ptr<const SO_ThemeData> themeData, bool isPlayer) {
    AbstractStickmanLogicController::SetUpStickman(std::move(stickmanData), std::move(colorData),
                                                   std::move(themeData), isPlayer);
    if (!_character) return;
    if (const IBrainWorld* world = IBrainWorld::Current()) world->SetUpCameraCollect(*_character);
    _character->OnHitOther.Add(this, [this] {
        // The world is looked up at each hit instead of being captured, so the handler does not
        // hold a pointer to a world that has since gone.
        if (const IBrainWorld* world = IBrainWorld::Current())
            world->DoHitTargetSlomoEffect(GetTransform().Position());
    });
}

void PlayerController::SetUpName() {
    AbstractStickmanLogicController::SetUpName();
    SetNameText(UserSaveData::UserInventorySaveManager::Instance().GetPlayername());
}

void PlayerController::FixedUpdate() {
    // Raised before the item check, so a held pointer is reported even while there is nothing to
    // steer.
    if (engine::input::Input::PointerHeld())
        PlayerInputEvents::TriggerInputEvent(PlayerInputEvents::InputEventType::OnInputActionTriggered);
    IControllable* item = ControllingItem();
    if (!item) return;
    if (_isActive) {
        // The stick's vertical axis becomes z: a reading of (0.5, 1) gives (0.5, 0, 1). While the
        // player is inactive this value is not refreshed, so ControlValue() keeps the last active
        // reading.
        _controlValue = _controlJoyStick
                            ? engine::Vec3(_controlJoyStick->Horizontal(), 0, _controlJoyStick->Vertical())
                            : engine::Vec3(0.f);
        item->Move(_controlValue);
    } else {
        // An inactive player stands still, whatever the thumb does.
        item->Move(engine::Vec3(0.f));
    }
}

void PlayerController::FinishUnBoxContainer() {
    AbstractStickmanLogicController::FinishUnBoxContainer();
    if (!_fightWeapon || !_fightWeapon->WeaponComponent()) return;
    if (const IBrainWorld* world = IBrainWorld::Current())
        world->SetUpCameraFight(&_fightWeapon->WeaponComponent()->GetTransform(), _fightWeapon->HP());
}

void PlayerController::StartFight() {
    AbstractStickmanLogicController::StartFight();
    engine::Log::Info("Player Ready");
    if (_fightWeapon && _fightWeapon->WeaponComponent()) _fightWeapon->ToggleRangeDetectorVisibility(true);
}

void PlayerController::OnCloned(const engine::CloneMap& map) {
    AbstractStickmanLogicController::OnCloned(map);
    // Joystick and canvas are made together with the brain, so a copied brain has to refer to its
    // own pair and not the template's.
    map.Remap(_controlJoyStick);
    map.Remap(_joystickCanvas);
}

}  // namespace OrvanGames
