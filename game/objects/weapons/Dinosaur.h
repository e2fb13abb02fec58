#pragma once
// A fighter kind that walks under the brain's steering and snaps at whatever
// rival is in range, but never kills. When it dies it drops a piece of meat;
// the first dinosaur to touch the meat gains a tenth of the dead one's hit
// points.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Effects.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace OrvanGames {

class AnimationEventController;
class MeatController;

class Dinosaur : public AbstractWeaponController {
public:
    /// Template path of the meat dropped on death.
    std::string _meatPrefab;
    engine::Handle<engine::render::ParticleSystem> _spawnMeatFx;

    void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) override;
    void Move(const engine::Vec3& direction) override;
    void GetHit() override {}
    void Die(const engine::Vec3& direction) override;

    void SpawnMeat();
    /// Refreshes the nearest rival and the animator's "Attack" flag.
    void DinosaurAttack();
    /// The listed rival nearest to this dinosaur; nullptr for an empty list.
    AbstractWeaponController* GetCloseEnemies() const;
    void EatMeat(int bonus) { _hp += bonus; }
    void KillingEnemies() {}

    AbstractWeaponController* EnemyTarget() const { return _enemyTarget.Get(); }
    /// The relay on the animator's object, taken at set-up; nothing listens to it yet.
    AnimationEventController* EventController() const { return _animationEventController.Get(); }
    MeatController* Meat() const;

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Handle<AbstractWeaponController> _enemyTarget;
    engine::Handle<MeatController> _meatController;
    engine::Handle<AnimationEventController> _animationEventController;
};

/// The meat a dead dinosaur drops: heals the first dinosaur whose body touches it, once.
class MeatController : public engine::Component {
public:
    int _valueHeal = 0;
    /// A tenth of `hp`, rounded down.
    void SetupHealValue(int hp) { _valueHeal = HealValueOf(hp); }
    static int HealValueOf(int hp) { return hp * 10 / 100; }

    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnTriggerEnter(engine::physics::Collider& other) override;

private:
    void TryFeed(engine::GameObject* other);
};

}  // namespace OrvanGames
