#pragma once
// The superhero's attack effects, placed on its model and fired by its attack
// timeline: a projectile flown to the enemy, a thrown object, a hit effect on
// the enemy, a laser beam, or a sound alone. The hero hands each one the
// enemy point it strikes and clears it after a kill.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/render/Effects.h"

namespace Zentrip::Effects {

class EffectShooterBase : public engine::Component {
public:
    /// Clip resource paths; one is drawn when the shooter fires. May be empty.
    std::vector<std::string> clips;
    engine::Handle<engine::GameObject> targetPos;
    /// The hero; its local scale sizes every spawned effect. Found among the parents when empty.
    engine::Handle<engine::GameObject> characterTransform;

    /// Keeps `tarPos` as the target (none clears it); the hero's transform comes from characterTransform.
    void SetTargetPos(engine::Transform* character, engine::Transform* tarPos);
    virtual void FireProjectile();

    engine::Transform* Target() const;
    engine::Vec3 CharacterScale() const;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Lets timeline signals and clip events call FireProjectile (idempotent).
    static void RegisterSignals();
};

/// Fires its sound only; the camera shake belongs to the timeline.
class CameraShakeSignal : public EffectShooterBase {};

/// A hit effect on the enemy.
class EnemyTakeEffectShooter : public EffectShooterBase {
public:
    std::string effectPrefab;
    void FireProjectile() override;
};

/// A beam from the shooter to the enemy, or along its forward to what it hits, drawn every frame.
class LaserShooter : public EffectShooterBase {
public:
    engine::physics::LayerMask layerMask = engine::physics::kDefaultRaycastLayers;
    engine::Handle<engine::GameObject> hitPoint;
    engine::Handle<engine::GameObject> hitEffect;
    float _hitOffset = 0.01f;
    float _maxLength = 30.f;

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::render::LineRenderer* Laser() const { return _laser.Get(); }

private:
    void PlaceHitEffect(const engine::Vec3& origin);
    engine::Handle<engine::render::LineRenderer> _laser;
    std::vector<engine::Handle<engine::render::ParticleSystem>> _effects;
    std::vector<engine::Handle<engine::render::ParticleSystem>> _hit;
};

/// A projectile flown to where the enemy stands, with an impact effect on arrival.
class ProjectileShooter : public EffectShooterBase {
public:
    std::string impactParticle;
    std::string projectileParticle;
    float duration = 0.1f;
    bool rotate = false;
    void FireProjectile() override;
};

/// An object thrown at the enemy.
class ThrowingYoyoEffect : public EffectShooterBase {
public:
    std::string objectThrowPrefab;
    void FireProjectile() override;
};

}  // namespace Zentrip::Effects
