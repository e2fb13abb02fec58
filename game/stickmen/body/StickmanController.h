#pragma once
// The physical stickman of one contestant in the collect phase: a rigid body
// moved by velocity and turned toward the steering direction, animated by
// speed and state flags, carrying the brick stack. It holds the knock-down
// rule: on contact the one carrying strictly more bricks knocks the other
// back; the victim drops its stack, flies a short arc, lies stunned for a
// moment and, landing off the map, is put back beside its brain.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "stickmen/brain/IControllable.h"
#include "stickmen/brain/IStickmanBrain.h"

namespace OrvanGames {

class StickmanInventory;

class StickmanController : public engine::Component, public IControllable {
public:
    // Designer-set parts (the template builder fills them; missing ones are found at set-up).
    engine::Handle<engine::GameObject> _skin;
    /// The ragdoll's hip, when the model has one.
    engine::Handle<engine::physics::Rigidbody> _hip;
    /// Where the hip is without a ragdoll (the name tag and the cameras follow it).
    engine::Handle<engine::GameObject> _hipTransform;
    engine::Handle<engine::physics::Rigidbody> _characterRigid;
    engine::Handle<engine::anim::Animator> _animator;
    engine::Handle<StickmanInventory> _inventory;
    engine::Handle<engine::render::ParticleSystem> _getHitVfx;
    engine::Handle<engine::render::ParticleSystem> _stunnedVfx;
    /// Declared for designers; nothing reads it.
    float _distanceToGround = 0.2f;

    /// The body must be put back beside its brain.
    engine::Event<> OnDie;
    /// This body was knocked down.
    engine::Event<> OnGethit;
    /// This body knocked another one down.
    engine::Event<> OnHitOther;

    void SetUpStickmanController(IStickmanBrain* brain);
    void Move(const engine::Vec3& targetDirection) override;
    void GetHit(engine::Vec3 flyDirection, engine::Vec3 hitPoint);
    void TryHitOtherStickman(StickmanController& stickman);
    void DieFromFall();
    void ToggleRigidKinematic(bool isOn);
    /// The contestant's id: the name of the brain's object ("" without a brain).
    std::string GetStickmanID() const;
    int GetNumberOfBrickLeft() const;
    void SetSpeedIncrease(float speedIncrease);
    void SetCollectBrickSizeIncrease(float mutiplyAmount);
    void SetupCollider();

    IStickmanBrain* Brain() const { return _brainComponent ? _brain : nullptr; }
    bool IsPlayer() const;
    engine::Transform* Skin() const;
    engine::Transform* Hip() const;
    engine::anim::Animator* CharacterAnimator() const { return _animator.Get(); }
    StickmanInventory* Inventory() const { return _inventory.Get(); }
    engine::GameObject* IconCrown() const;

    bool IsAttacked() const { return _isAttacked; }
    bool IsRunning() const { return _isRunning; }
    float MaxMoveSpeed() const { return _maxMoveSpeed; }
    float TargetMoveSpeed() const { return _targetMoveSpeed; }
    float ActualMoveSpeed() const { return _actualMoveSpeed; }
    const engine::Vec3& TargetVelocity() const { return _targetVel; }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// A uniform draw in [min, max] (tests replace it to pin the knock-back).
    virtual float RandomRange(float min, float max);

private:
    void FindMissingParts();
    engine::Routine Co_KnockBack(engine::Vec3 flyDirection);
    void StartKnockBack(const engine::Vec3& flyDirection, float& duration);
    void EndKnockBack();

    IStickmanBrain* _brain = nullptr;
    engine::Handle<engine::Component> _brainComponent;  // tells whether _brain is still there
    float _maxMoveSpeed = 0;
    float _targetMoveSpeed = 0;
    float _actualMoveSpeed = 0;
    float _rotationSpeed = 1;
    engine::Vec3 _moveDirection{0.f};
    engine::Vec3 _targetVel{0.f};
    bool _isRunning = false;
    bool _isGrounded = false;  // declared for designers; nothing sets or reads it
    bool _isAttacked = false;
    bool _knockBackFailed = false;
};

}  // namespace OrvanGames
