/*
 * Flies a bullet as a position tween and ends the flight in one of two ways: the tween completes
 * and returns the object to the pool, or a solid collider is struck first. Shoot reads the current
 * position and forward, so the bullet must be placed and turned before the call.
 */
#include "objects/weapons/BulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace OrvanGames {

void BulletController::Shoot(float distance) {
    _struck = false;
    auto& t = GetTransform();
    engine::tween::KillTweensOf(t);
    // A distance of 7 at speed 60 gives a path of 7 to 8.4 units, flown in about 0.12 to 0.14
    // seconds.
    const float d = engine::Random::Global().Range(distance, 1.2f * distance);
    const float duration = _flySpeed > 0 ? d / _flySpeed : 0.f;
    engine::Handle<engine::GameObject> self(&GetGameObject());
    // The handle is checked when the tween ends, since the object may be gone or already pooled by
    // then.
    engine::tween::Move(t, t.Position() + t.Forward() * d, duration).OnComplete([self] {
        if (auto* go = self.Get(); go && engine::ObjectPool::IsSpawned(go)) engine::ObjectPool::Return(go);
    });
}

void BulletController::OnTriggerEnter(engine::physics::Collider& other) {
    if (_struck || !engine::ObjectPool::IsSpawned(&GetGameObject())) return;
    // Range triggers are no bodies, and a bullet leaving the muzzle may graze its own gun.
    if (other.IsTrigger()) return;
    if (auto* shooter = _shooter.Get(); shooter && other.GetTransform().IsChildOf(&shooter->GetTransform())) return;
    _struck = true;
    auto& t = GetTransform();
    if (!_hitPrefab.empty()) {
        engine::Transform* parent = _isHitFxAttachedToTarget ? &other.GetTransform() : nullptr;
        auto* fx = engine::ObjectPool::Spawn(_hitPrefab, t.Position(), engine::math::Euler(-90, 0, 0), parent);
        if (fx) engine::ObjectPool::Return(fx, 3.f);
    }
    // Stops the bullet where it struck and keeps the completion callback from returning it before
    // the 0.1 second delay is over.
    engine::tween::KillTweensOf(t);
    engine::ObjectPool::Return(&GetGameObject(), 0.1f);
    // Only a fighter's body takes the hit; walls and props just stop the bullet.
    if (auto* rb = other.AttachedRigidbody())
        if (auto* fighter = rb->GetComponent<AbstractWeaponController>()) fighter->GetHit();
}

}  // namespace OrvanGames
