/*
 * Answers a stickman brain's requests by forwarding them to the level's objects, so that brain
 * code needs no concrete object types. InstallBrainWorld makes one world object current; a brain
 * gets an egg view from it, and from that egg a weapon view. The views hold handles and own
 * nothing, so they check that their object still exists before they use it. The two lookup
 * functions at the end go the other way, from a brain's view back to the concrete controller.
 */
#include "objects/brainlink/ObjectsBrainWorld.h"

#include "engine/core/GameObject.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/container/ContainerController.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/TeamMaterials.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "objects/weapons/SuperHero.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/brain/IBrainParts.h"

namespace OrvanGames {
namespace {

// The view may outlive its fighter. Once the handle is empty, commands do nothing, pointer getters
// return nullptr and HP returns 0, so HP alone can't tell a destroyed fighter from one with no hit
// points left.
class WeaponView final : public IBrainWeapon {
public:
    explicit WeaponView(AbstractWeaponController& w) : _weapon(&w) {}
    engine::Component* WeaponComponent() const override { return _weapon.Get(); }
    IControllable* Controls() override { return _weapon.Get(); }
    void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) override {
        if (_weapon) _weapon->SetUpWeapon(isPlayer, hp, std::move(stickmanData));
    }
    void SetWeaponReadyToFight() override {
        if (_weapon) _weapon->SetWeaponReadyToFight();
    }
    void ToggleRangeDetectorVisibility(bool visible) override {
        if (_weapon) _weapon->ToggleRangeDetectorVisibility(visible);
    }
    // The event is a member of the weapon, so the returned pointer is good only while the weapon
    // exists.
    engine::Event<>* DieEvent() override { return _weapon ? &_weapon->OnDie : nullptr; }
    engine::Transform* AimCameraTarget() const override { return _weapon ? _weapon->AimCameraTarget() : nullptr; }
    engine::physics::Rigidbody* Rigid() const override { return _weapon ? _weapon->Rigid() : nullptr; }
    engine::anim::Animator* GetAnimator() const override { return _weapon ? _weapon->GetAnimator() : nullptr; }
    int HP() const override { return _weapon ? _weapon->HP() : 0; }
    // Only a superhero answers its landing; the other fighters have nothing to do.
    void OnSentToArea() override {
        if (auto* hero = dynamic_cast<SuperHero*>(_weapon.Get())) hero->OnSentToArea();
    }

private:
    engine::Handle<AbstractWeaponController> _weapon;
};

class EggView final : public IBrainEgg {
public:
    explicit EggView(ContainerController& egg) : _egg(&egg) {}
    engine::Component* EggComponent() const override { return _egg.Get(); }
    void SetUpContaienr(IStickmanBrain* brain) override {
        if (_egg) _egg->SetUpContaienr(brain);
    }
    void UnboxContainer(std::function<void()> onCompleted) override {
        if (_egg) _egg->UnboxContainer(std::move(onCompleted));
    }
    int ContainerHP() const override { return _egg ? _egg->ContainerHP() : 0; }
    // Builds a new view on each call, owned by the caller. Two views of one weapon are different
    // objects, so compare their WeaponComponent() and not the views.
    std::unique_ptr<IBrainWeapon> GetContainerWeapon() const override {
        AbstractWeaponController* w = _egg ? _egg->GetContainerWeapon() : nullptr;
        return w ? std::make_unique<WeaponView>(*w) : nullptr;
    }

private:
    engine::Handle<ContainerController> _egg;
};

class ObjectsBrainWorld final : public IBrainWorld {
public:
    std::unique_ptr<IBrainEgg> EggOf(engine::GameObject& root) const override {
        auto* egg = root.GetComponentInChildren<ContainerController>(true);
        return egg ? std::make_unique<EggView>(*egg) : nullptr;
    }
    void Paint(engine::GameObject& model, const SO_ColorData& color) const override {
        MaterialUpdateController::PaintModel(model, TeamMaterials::Get(color.GetMainMaterial()),
                                             TeamMaterials::Get(color.GetDarkMaterial()));
    }
    // With no camera system in the scene, this and the two camera calls below do nothing.
    void SetUpCameraCollect(StickmanController& body) const override {
        if (auto* cam = GameplayCameraSystem::Instance()) cam->SetUpCameraCollect(body);
    }
    void SetUpCameraFight(engine::Transform* fighter, int hitPoints) const override {
        if (auto* cam = GameplayCameraSystem::Instance()) cam->SetUpCameraFight(fighter, hitPoints);
    }
    void DoHitTargetSlomoEffect(const engine::Vec3& position) const override {
        if (auto* cam = GameplayCameraSystem::Instance()) cam->DoHitTargetSlomoEffect(position);
    }
};

}  // namespace

// A dynamic_cast of nullptr is nullptr, so a view whose egg was destroyed gives the same answer as
// a brain without an egg.
ContainerController* EggOf(const AbstractStickmanLogicController& brain) {
    return brain.Container() ? dynamic_cast<ContainerController*>(brain.Container()->EggComponent()) : nullptr;
}

AbstractWeaponController* FighterOf(const AbstractStickmanLogicController& brain) {
    return brain.FightWeapon() ? dynamic_cast<AbstractWeaponController*>(brain.FightWeapon()->WeaponComponent())
                               : nullptr;
}

void InstallBrainWorld() {
    // Static because SetCurrent is given a bare pointer: the object must outlast this call.
    // Calling again installs the same object.
    static const ObjectsBrainWorld world;
    IBrainWorld::SetCurrent(&world);
}

}  // namespace OrvanGames
