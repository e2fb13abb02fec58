#pragma once
// The common base of every fighter an egg unboxes (gun, superhero, dinosaur).
// It holds the fighter's hit points (the bricks fed into its egg), steers the
// body from the brain's direction, keeps the rivals inside its attack range
// and dies once. The rule of combat lives here too: a strike kills when the
// attacker has more hit points than the target, or as many and it is the
// player's fighter.
#include <memory>
#include <string>
#include <vector>

#include "data/assets/SO_StickmanData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "stickmen/brain/IControllable.h"

namespace OrvanGames {

class RangeDetector;

class AbstractWeaponController : public engine::Component, public IControllable {
public:
    // Designer-set parts (the template builder fills them).
    engine::Handle<engine::GameObject> _aimCameraTarget;
    engine::Handle<engine::GameObject> hitTargetTransform;
    float _attackRange = 5.f;
    engine::Handle<engine::physics::Rigidbody> _rigid;
    engine::Handle<RangeDetector> _rangeDetector;
    engine::Handle<engine::render::ParticleSystem> _dieVfx;
    engine::Handle<engine::render::ParticleSystem> _smokeFx;
    /// Declared for designers; death plays the catalogue's stickman-die entry.
    std::string _dieSound;

    /// Raised once, when the fighter dies.
    engine::Event<> OnDie;

    // --- set-up and fight start ---------------------------------------------
    virtual void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData);
    virtual void SetWeaponReadyToFight();
    void ToggleRangeDetectorVisibility(bool visible);
    void ToggleSlowDownSpeed(bool isOn);

    // --- steering (IControllable) -------------------------------------------
    void Move(const engine::Vec3& direction) override;
    virtual void MoveVel(const engine::Vec3& direction);
    virtual void MoveRotate(const engine::Vec3& direction);

    // --- combat ---------------------------------------------------------------
    virtual void GetHit() {}
    virtual void Attack();
    virtual void ResetAttack();
    /// `direction`: the way the killing blow travelled. Only the first call counts.
    virtual void Die(const engine::Vec3& direction);
    /// The rule of combat: does a strike by a fighter with `attackerHp` kill one with `targetHp`?
    static bool StrikeKills(int attackerHp, int targetHp, bool attackerIsPlayer);
    /// Applies the rule to a strike that lands on `target` now; true when it died of it.
    bool TryKill(AbstractWeaponController& target);

    // --- enemies in range -------------------------------------------------------
    void RemoveEnemyFromList(AbstractWeaponController* fighter);
    virtual void OnShootableObjectEnter(AbstractWeaponController* fighter);
    virtual void OnShootableObjectExit(AbstractWeaponController* fighter);
    /// Fallback search for rivals in range (a gun whose list is empty calls it).
    void DoubleCheckEnemyInRangeWithSphereCast();
    /// Attack range in the world: `_attackRange` x local scale x 0.5.
    float GetWeaponRange() const;
    /// Live rivals in range, in order of entry (a copy: a caller may kill while it walks it).
    std::vector<AbstractWeaponController*> EnemiesInRange() const;

    // --- properties -------------------------------------------------------------
    int HP() const { return _hp; }
    void SetHP(int hp) { _hp = hp; }
    bool IsPlayer() const { return _isPlayer; }
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float speed) { _maxSpeed = speed; }
    engine::physics::Rigidbody* Rigid() const { return _rigid.Get(); }
    engine::anim::Animator* GetAnimator() const { return _animator.Get(); }
    /// The seat the brain parents the stickman to: the animator's object (the fighter itself without one).
    engine::Transform* AimCameraTarget() const;
    bool IsDead() const { return _isDead; }
    bool IsAttacking() const { return _isAttacking; }
    bool IsFightReady() const { return _isFightReady; }
    engine::Transform* HitTargetTransform() const;
    float MoveSpeed() const { return _moveSpeed; }
    float PlayerSpeed() const { return _playerSpeed; }
    const engine::Vec3& TargetVelocity() const { return _targetVel; }

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

protected:
    /// The fighter on `collider`'s object or an ancestor, when the collider lies on the shootable layer.
    static AbstractWeaponController* ShootableFighterOf(const engine::physics::Collider& collider);

    int _hp = 0;
    bool _isPlayer = false;
    engine::Handle<engine::anim::Animator> _animator;
    float _moveSpeed = 0;
    float _rotationSpeed = 1;
    float _maxSpeed = 10;
    float _playerSpeed = 0;
    engine::Vec3 _currentVel{0.f};
    engine::Vec3 _moveDirection{0.f};
    engine::Vec3 _targetVel{0.f};
    std::vector<engine::Handle<AbstractWeaponController>> _enemiesInRange;
    bool _isDead = false;
    bool _isFightReady = false;
    bool _isAttacking = false;

private:
    void Watch(AbstractWeaponController& fighter);
    void Forget(AbstractWeaponController& fighter);

    // Fighters whose OnDie this one listens to, with the subscription.
    struct Watched {
        engine::Handle<AbstractWeaponController> fighter;
        engine::EventToken subscription = 0;
    };
    std::vector<Watched> _watched;
    bool _inFallbackQuery = false;
};

/// The child carrying a fighter's range trigger and the range ring shown to the player.
class RangeDetector : public engine::Component {
public:
    engine::Handle<engine::GameObject> _rangeVisual;
    void ToggleVisualActive(bool active);
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_rangeVisual); }
};

}  // namespace OrvanGames
