/*
 * Runs an egg from feeding to opening. SetUpContaienr binds it to its owner, IncreaseContainerSize
 * counts bricks and scales the egg, and UnboxContainer starts the routine that opens the shell,
 * waits for the weapon roll and creates the fighter. That routine also drives the glass tube
 * through TubeFillAnimator, which writes to a material it fetches when first needed. The brick
 * count set during feeding decides the egg's scale, and the fighter takes over that scale.
 */
#include "objects/container/ContainerController.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/sound/SO_GameSoundData.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/container/GunRandomVfxController.h"
#include "objects/container/IFightLevel.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace OrvanGames {

using engine::Vec3;
namespace tween = engine::tween;

// --- tube -----------------------------------------------------------------------

void TubeFillAnimator::Awake() {
    // The tube's own material, so one egg filling leaves the others as they are.
    if (auto* r = glassMesh.Get()) _waterMaterial = r->GetMaterial();
}

void TubeFillAnimator::DoFillTube(float amount) {
    // The material can be missing if this is called before Awake or after OnCloned dropped it, so
    // it is fetched on demand.
    if (!_waterMaterial) Awake();
    if (_waterMaterial) _waterMaterial->SetFloat("_FillAmount", amount);
}

void TubeFillAnimator::SetWaterColor(const engine::Color& color) {
    if (!_waterMaterial) Awake();
    if (_waterMaterial) _waterMaterial->SetColor("_WaterColor", color);
}

// Unlike the setters this does not fetch the material, so it reads 0 until something else has.
float TubeFillAnimator::FillAmount() const { return _waterMaterial ? _waterMaterial->GetFloat("_FillAmount") : 0.f; }

void TubeFillAnimator::OnCloned(const engine::CloneMap& map) {
    map.Remap(glassMesh);
    // Dropped so that the clone takes the material of its own glass mesh and does not fill the
    // source's tube.
    _waterMaterial.reset();
}

// --- egg --------------------------------------------------------------------------

void ContainerController::SetUpContaienr(IStickmanBrain* brain) {
    _brain = brain;
    // The raw interface pointer cannot tell when its object is destroyed; this handle can, and
    // Brain() returns the pointer only while the handle is valid.
    _brainComponent.Reset(brain ? &brain->BrainComponent() : nullptr);
    _isPlayer = brain && brain->IsPlayer();
    if (auto params = SO_GameGlobalParameters::Instance())
        _sizeIncreasePerHP = params->GetContainerSizeIncreasePerBrick();
}

void ContainerController::IncreaseContainerSize() {
    _containerHP += 1;
    // Worked out from the total count and not from the present scale, which may be in the middle
    // of a tween. At 0.05 per brick, 10 bricks give 1.5; past the cap the hit points go on rising
    // while the size stays.
    float s = 1.f + _sizeIncreasePerHP * static_cast<float>(_containerHP);
    if (auto params = SO_GameGlobalParameters::Instance())
        if (s >= params->GetContainerMaxSize()) s = params->GetContainerMaxSize();
    tween::Scale(GetTransform(), Vec3(s), 0.1f).SetEase(engine::tween::Ease::OutBack).SetOwner(this);
    if (_isPlayer && !_brickFillSound.empty()) SoundAndVibration::Instance().PlaySound(_brickFillSound, 1.f, 0.f);
}

void ContainerController::UnboxContainer(std::function<void()> onCompleted) {
    StartRoutine(Co_SpawnContainerItem(std::move(onCompleted)));
}

engine::Routine ContainerController::Co_SpawnContainerItem(std::function<void()> onCompleted) {
    auto* camera = GameplayCameraSystem::Instance();
    if (_isPlayer && camera) {
        engine::Transform* target = lookAtTarget ? &lookAtTarget->GetTransform() : &GetTransform();
        camera->ToggleChestCamera(target, static_cast<float>(_containerHP) * 0.35f);
    }
    if (auto* skin = _boxSkin.Get())
        if (auto* anim = skin->GetComponentInChildren<engine::anim::Animator>(true)) anim->SetTrigger("Open");
    if (auto* light = lightFX.Get()) {
        light->GetGameObject().SetActive(true);
        if (auto* brain = Brain())
            if (auto color = brain->ColorData()) light->UpdateParticleColor(color->GetMainMaterial().MainColor());
    }
    // The fill tween runs for 1.5 s beside this routine, so it looks the tube up through a handle
    // at each step.
    engine::Handle<TubeFillAnimator> tube(_tubeFX.Get());
    tween::Value(this, 0.f, 1.f, 1.5f, [tube](float v) {
        if (auto* t = tube.Get()) t->DoFillTube(v);
    });
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_openTreasure, 1.f);
    if (auto* shine = _shineVfx.Get()) shine->Play();

    co_await engine::WaitForSeconds(0.4f);

    // Replaces whatever list was set on the egg with the level's theme weapons, and needs a
    // current fight level at this point.
    _gunsInContainer = IFightLevel::Current().LevelThemeGuns();
    auto* roll = _gunSpawner.Get();
    // The routine stays here until the roll has finished, so GetFinalGun below is read only after
    // that.
    if (roll) co_await roll->Co_SpawnGun(_gunsInContainer, _isPlayer);

    co_await engine::WaitForSeconds(0.5f);

    if (auto* fx = _unboxVFX.Get()) fx->Play();
    // The camera system is asked for again because the pointer taken at the top may be stale after
    // the waits.
    if (_isPlayer)
        if (auto* cam = GameplayCameraSystem::Instance()) cam->ToggleChestCamera(nullptr, 0.f);
    if (auto* skin = _boxSkin.Get()) skin->SetActive(false);
    if (roll) roll->GetGameObject().SetActive(false);
    if (auto* shine = _shineVfx.Get()) shine->Stop();

    std::shared_ptr<const SO_GunData> gun = roll ? roll->GetFinalGun() : nullptr;
    // Without a roll, or when it names no weapon, the first theme weapon is used.
    if (!gun && !_gunsInContainer.empty()) gun = _gunsInContainer.front();
    engine::GameObject* fighter = nullptr;
    if (gun) {
        auto& t = GetTransform();
        fighter = engine::Resources::Instantiate(gun->GetGunPrefab());
        if (fighter) {
            fighter->GetTransform().SetPosition(t.Position());
            fighter->GetTransform().SetRotation(t.Rotation());
            // The egg is scaled by the same factor on all three axes, so x stands for the whole
            // size: an egg grown to 1.5 gives a fighter at 1.5.
            fighter->GetTransform().SetLocalScale(Vec3(t.LocalScale().x));
        }
    }
    _finalWeapon.Reset(fighter ? fighter->GetComponent<AbstractWeaponController>() : nullptr);
    // Also set when no fighter came out; GetContainerWeapon() then returns null. The weapon and
    // this flag are in place before the callback, so it can read both.
    _opened = true;
    if (!_finalWeapon)
        engine::Log::Error("ContainerController: egg of " + GetStickmanContainerID() + " created no fighter (weapon " +
                           (gun ? gun->GetGunPrefab() : std::string("none")) + ")");
    // Called on failure too, so that whoever waits for the egg is not held up.
    if (onCompleted) onCompleted();
    if (_isPlayer)
        if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_transform, 1.f);
}

AbstractWeaponController* ContainerController::GetContainerWeapon() const { return _finalWeapon.Get(); }

std::string ContainerController::GetStickmanContainerID() const {
    auto* brain = Brain();
    return brain ? brain->BrainComponent().GetGameObject().Name() : std::string();
}

// Grows with the egg: at scale 1.5 the distance is 2.
float ContainerController::GetClosedDistanceForBot() const { return GetTransform().LocalScale().x + 0.5f; }

void ContainerController::OnCloned(const engine::CloneMap& map) {
    map.Remap(lookAtTarget);
    map.Remap(_boxSkin);
    map.Remap(_gunSpawner);
    map.Remap(_shineVfx);
    map.Remap(_unboxVFX);
    map.Remap(_tubeFX);
    map.Remap(lightFX);
}

}  // namespace OrvanGames
