/*
 * Adds three things to the common fighter: an animator fed with speed and attack flags, a
 * nearest-rival search, and meat dropped at death. While the fight is on, Update picks the target
 * anew and sets the flag from it. The meat is a separate component that takes its heal value at
 * the drop and passes it to the dinosaur it touches through EatMeat.
 */
#include "objects/weapons/Dinosaur.h"

#include <limits>

#include "data/events/GameConsts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "objects/weapons/AnimationEventController.h"

namespace OrvanGames {

void Dinosaur::SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) {
    // The data pointer is moved into the base call, so it must not be read after this line.
    AbstractWeaponController::SetUpWeapon(isPlayer, hp, std::move(stickmanData));
    _animationEventController.Reset(_animator ? _animator->GetComponent<AnimationEventController>() : nullptr);
}

void Dinosaur::Move(const engine::Vec3& direction) {
    AbstractWeaponController::Move(direction);
    auto* anim = _animator.Get();
    if (!anim) return;
    // The player's own speed value goes in as it is; others send a fraction, so 3 out of a maximum
    // of 6 gives 0.5.
    const float speed = _isPlayer ? _playerSpeed : (_maxSpeed > 0 ? _moveSpeed / _maxSpeed : 0.f);
    anim->SetFloat("SpeedMove", speed);
}

void Dinosaur::Die(const engine::Vec3& direction) {
    // One death, one meat: a dinosaur struck again while down drops nothing more.
    if (_isDead) return;
    AbstractWeaponController::Die(direction);
    SpawnMeat();
}

void Dinosaur::SpawnMeat() {
    if (auto* fx = _spawnMeatFx.Get()) fx->Play();
    if (_meatPrefab.empty()) return;
    auto* meat = engine::Resources::Instantiate(_meatPrefab);
    if (!meat) {
        engine::Log::Error("Dinosaur: meat template " + _meatPrefab + " is missing; no meat dropped");
        return;
    }
    // The template's own position is an offset from where the dinosaur fell.
    auto& mt = meat->GetTransform();
    // The offset is added along the world axes, so the way the dinosaur faces does not turn it.
    mt.SetPosition(GetTransform().Position() + mt.Position());
    _meatController.Reset(meat->GetComponent<MeatController>());
    // Integer arithmetic rounds down: 57 hit points give 5, and fewer than 10 give 0.
    if (auto* m = _meatController.Get()) m->_valueHeal = MeatController::HealValueOf(_hp);
}

MeatController* Dinosaur::Meat() const { return _meatController.Get(); }

AbstractWeaponController* Dinosaur::GetCloseEnemies() const {
    AbstractWeaponController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vec3 here = GetTransform().Position();
    for (auto* f : EnemiesInRange()) {
        const float d = glm::length(f->GetTransform().Position() - here);
        // The strict comparison keeps the earlier listed rival when two are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}

void Dinosaur::DinosaurAttack() {
    // An empty list clears the target, which in turn lowers the flag on the next line.
    _enemyTarget.Reset(GetCloseEnemies());
    if (auto* anim = _animator.Get()) anim->SetBool("Attack", static_cast<bool>(_enemyTarget));
}

void Dinosaur::Update() {
    if (_isFightReady) DinosaurAttack();
}

void Dinosaur::OnCloned(const engine::CloneMap& map) {
    AbstractWeaponController::OnCloned(map);
    map.Remap(_spawnMeatFx);
    _enemyTarget.Reset();
    _meatController.Reset();
    _animationEventController.Reset();
}

void MeatController::OnCollisionEnter(const engine::physics::Collision& collision) { TryFeed(collision.gameObject); }

void MeatController::OnTriggerEnter(engine::physics::Collider& other) { TryFeed(&other.GetGameObject()); }

void MeatController::TryFeed(engine::GameObject* other) {
    if (!other || other->Layer() != GameConsts::SHOOTABLE_LAYER) return;
    // Searching upwards lets a collider on a child object count as the dinosaur's body.
    auto* dino = other->GetTransform().GetGameObject()->GetComponentInParent<Dinosaur>(true);
    if (!dino) return;
    dino->EatMeat(_valueHeal);
    engine::Destroy(this);
}

}  // namespace OrvanGames
