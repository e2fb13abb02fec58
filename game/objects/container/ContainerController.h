#pragma once
// A contestant's egg. The brick stack feeds it bricks in the collect phase
// (each one a hit point, and the egg grows up to a cap); at fight start the
// brain runs the unbox: the shell opens, the tube fills, the weapon roll picks
// a weapon and the egg creates that fighter at its own scale.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/SO_GunData.h"
#include "engine/core/Routine.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "objects/effects/ParticleColorUpdate.h"
#include "stickmen/brain/IStickmanBrain.h"
#include "stickmen/inventory/IBrickContainer.h"

namespace OrvanGames {

class AbstractWeaponController;
class GunRandomVfxController;

/// Drives the fill tube's shader ("_FillAmount", "_WaterColor").
class TubeFillAnimator : public engine::Component {
public:
    engine::Handle<engine::render::MeshRenderer> glassMesh;
    void Awake() override;
    /// 0 (empty) to 1 (full).
    void DoFillTube(float amount);
    void SetWaterColor(const engine::Color& color);
    float FillAmount() const;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::shared_ptr<engine::render::Material> _waterMaterial;
};

class ContainerController : public IBrickContainer {
public:
    // Designer-set parts (the template builder fills them).
    engine::Handle<engine::GameObject> lookAtTarget;
    std::vector<std::shared_ptr<const SO_GunData>> _gunsInContainer;
    engine::Handle<engine::GameObject> _boxSkin;
    /// Declared for designers; nothing reads it.
    float _dropEggShellRadius = 5.f;
    engine::Handle<GunRandomVfxController> _gunSpawner;
    engine::Handle<engine::render::ParticleSystem> _shineVfx;
    engine::Handle<engine::render::ParticleSystem> _unboxVFX;
    engine::Handle<TubeFillAnimator> _tubeFX;
    engine::Handle<ParticleColorUpdate> lightFX;
    /// Clip played per brick on the player's egg (a name under "sounds/").
    std::string _brickFillSound;
    /// Declared for designers; nothing reads it.
    std::string _unlockWeaponSound;
    float _sizeIncreasePerHP = 0.05f;

    /// Binds the egg to its owner and takes the growth per brick from the global tuning.
    void SetUpContaienr(IStickmanBrain* brain);
    /// One brick received: one more hit point, and the egg grows up to the cap.
    void IncreaseContainerSize() override;
    /// Starts the unbox routine on this egg.
    void UnboxContainer(std::function<void()> onCompleted);
    /// The unbox routine: open, roll, create the fighter, then `onCompleted`.
    engine::Routine Co_SpawnContainerItem(std::function<void()> onCompleted);

    int ContainerHP() const { return _containerHP; }
    IStickmanBrain* Brain() const { return _brainComponent ? _brain : nullptr; }
    bool IsPlayer() const { return _isPlayer; }
    /// The fighter the unbox created; nullptr before.
    AbstractWeaponController* GetContainerWeapon() const;
    /// The owner's id: the name of its brain's object ("" without a brain).
    std::string GetStickmanContainerID() const override;
    float GetClosedDistanceForBot() const;
    void BreakBox() {}
    /// The unbox routine has created the fighter.
    bool IsOpened() const { return _opened; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    IStickmanBrain* _brain = nullptr;
    engine::Handle<engine::Component> _brainComponent;
    int _containerHP = 0;
    engine::Handle<AbstractWeaponController> _finalWeapon;
    bool _isPlayer = false;
    bool _opened = false;
};

}  // namespace OrvanGames
