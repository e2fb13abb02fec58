/*
 * Runs a fighter from set-up to death. SetUpWeapon must come first: it finds the body and holds it
 * kinematic, and Move ignores input until SetWeaponReadyToFight releases it. Trigger events and
 * the fallback sphere query both feed the list of rivals in range through the enter handler, and
 * each listed rival is watched through its OnDie event, so list and subscriptions have to change
 * together. TryKill decides a strike by hit points alone and ends in the target's Die, which tells
 * the watchers.
 */
#include "objects/weapons/AbstractWeaponController.h"

#include <algorithm>
#include <cmath>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/GameConsts.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace OrvanGames {
namespace {

// Normalised linear interpolation the short way round.
engine::Quat Nlerp(const engine::Quat& a, engine::Quat b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the longer arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(engine::Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                       a.z + (b.z - a.z) * t));
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

// --- set-up and fight start ---------------------------------------------------

void AbstractWeaponController::SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData>) {
    if (!_rigid) _rigid.Reset(GetComponentInChildren<engine::physics::Rigidbody>(true));
    if (auto* rb = _rigid.Get()) {
        rb->SetKinematic(true);
        rb->SetInterpolation(engine::physics::RigidbodyInterpolation::Interpolate);
    } else {
        engine::Log::Warning("Weapon " + GetGameObject().Name() + " has no rigid body; it cannot move");
    }
    if (auto* rd = _rangeDetector.Get()) {
        rd->GetTransform().SetLocalScale(engine::Vec3(_attackRange));
        rd->GetGameObject().SetActive(false);
    }
    _hp = hp;
    _isPlayer = isPlayer;
    _animator.Reset(GetComponentInChildren<engine::anim::Animator>(true));
    // Without the parameter asset the speeds keep their current values, at first 10 and 1.
    if (auto params = SO_GameGlobalParameters::Instance()) {
        _maxSpeed = params->GetStickmanMoveSpeed(isPlayer);
        _rotationSpeed = params->GetStickmanRotationSpeed(isPlayer);
    }
}

void AbstractWeaponController::SetWeaponReadyToFight() {
    _isFightReady = true;
    if (auto* rb = _rigid.Get()) rb->SetKinematic(false);
    if (auto* rd = _rangeDetector.Get()) {
        rd->GetGameObject().SetActive(true);
        // Hides just the ring; the detector's object stays active for the fight.
        rd->ToggleVisualActive(false);
    }
    if (auto* smoke = _smokeFx.Get()) smoke->Play();
}

void AbstractWeaponController::ToggleRangeDetectorVisibility(bool visible) {
    if (auto* rd = _rangeDetector.Get()) rd->ToggleVisualActive(visible);
}

void AbstractWeaponController::ToggleSlowDownSpeed(bool isOn) {
    if (isOn) {
        _maxSpeed = 3.f;
    } else if (auto params = SO_GameGlobalParameters::Instance()) {
        // Reads the side's standard speed again, so a value given to SetMaxSpeed earlier is not
        // restored.
        _maxSpeed = params->GetStickmanMoveSpeed(_isPlayer);
    }
}

// --- steering -------------------------------------------------------------------

void AbstractWeaponController::Move(const engine::Vec3& direction) {
    auto* rb = _rigid.Get();
    if (_isDead || !rb || rb->IsKinematic()) return;
    _moveDirection = direction;
    if (_isPlayer) _playerSpeed = glm::length(direction);
    MoveVel(direction);
    MoveRotate(direction);
}

void AbstractWeaponController::MoveVel(const engine::Vec3& direction) {
    auto* rb = _rigid.Get();
    if (!rb) return;
    const float dt = engine::Time::FixedDeltaTime();
    // Closes part of the gap to the top speed each step, whatever the direction's length: with a
    // 0.02 s step the share is 0.08, so from 0 towards 10 it goes 0.8, then 1.536.
    _moveSpeed += (_maxSpeed - _moveSpeed) * Clamp01(dt * 4.f);
    const engine::Vec3 body = rb->Velocity();
    // The direction's length counts twice, once in the vector and once as a factor. At a move
    // speed of 10 a full push gives 9, a half push 2.25.
    _targetVel = direction * _moveSpeed * 0.9f * glm::length(direction);
    // The body's own vertical speed is kept, so steering does not cancel a fall.
    _targetVel.y = body.y;
    // A 0.02 s step covers 0.4 of the difference, which softens starts and turns.
    _currentVel = body + (_targetVel - body) * Clamp01(dt * 20.f);
    rb->SetVelocity(_currentVel);
}

void AbstractWeaponController::MoveRotate(const engine::Vec3& direction) {
    // Small pushes keep the current facing, and a zero vector never reaches normalize.
    if (glm::length(direction) <= 0.2f) return;
    auto& t = GetTransform();
    const float f = Clamp01(engine::Time::FixedDeltaTime() * 14.f * _rotationSpeed);
    t.SetRotation(Nlerp(t.Rotation(), engine::math::LookRotation(glm::normalize(direction)), f));
}

// --- combat -----------------------------------------------------------------------

void AbstractWeaponController::Attack() {
    if (!_isAttacking) _isAttacking = true;
}

void AbstractWeaponController::ResetAttack() { _isAttacking = false; }

bool AbstractWeaponController::StrikeKills(int attackerHp, int targetHp, bool attackerIsPlayer) {
    // At 7 against 7 the player's strike kills and the rival's does not.
    return attackerHp > targetHp || (attackerHp == targetHp && attackerIsPlayer);
}

bool AbstractWeaponController::TryKill(AbstractWeaponController& target) {
    if (&target == this || target.IsDead() || _isDead) return false;
    // A strike that does not kill changes nothing; no hit points are taken off.
    if (!StrikeKills(_hp, target.HP(), _isPlayer)) return false;
    // Unlists the target and drops the subscription before Die raises the event, so this fighter's
    // own callback has nothing left to do.
    RemoveEnemyFromList(&target);
    engine::Vec3 dir = target.GetTransform().Position() - GetTransform().Position();
    const float len = glm::length(dir);
    // Two fighters on the same spot give no direction to divide out, so the attacker's forward is
    // used.
    dir = len > 1e-5f ? dir / len : GetTransform().Forward();
    target.Die(dir);
    return true;
}

void AbstractWeaponController::Die(const engine::Vec3&) {
    if (_isDead) return;
    // Set before the event, so listeners already see a dead fighter and a nested Die returns at
    // once.
    _isDead = true;
    OnDie.Raise();
    if (auto* fx = _dieVfx.Get()) fx->Play();
    if (auto* smoke = _smokeFx.Get()) smoke->Stop();
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_stickmanDie, 1.f);
}

// --- enemies in range ---------------------------------------------------------------

void AbstractWeaponController::Watch(AbstractWeaponController& fighter) {
    // One subscription per fighter; a second would outlive the single removal in Forget.
    for (auto& w : _watched)
        if (w.fighter.Get() == &fighter) return;
    // The callback holds handles rather than raw pointers and looks both fighters up when it runs;
    // a null rival is ignored by RemoveEnemyFromList.
    engine::Handle<AbstractWeaponController> self(this);
    engine::Handle<AbstractWeaponController> other(&fighter);
    // A fighter that dies leaves every list at once, so nobody keeps aiming at a corpse.
    auto token = fighter.OnDie.Add(this, [self, other] {
        if (auto* me = self.Get()) me->RemoveEnemyFromList(other.Get());
    });
    _watched.push_back({other, token});
}

void AbstractWeaponController::Forget(AbstractWeaponController& fighter) {
    for (auto it = _watched.begin(); it != _watched.end(); ++it) {
        if (it->fighter.Get() != &fighter) continue;
        fighter.OnDie.Remove(it->subscription);
        _watched.erase(it);
        // Must leave right after the erase, which invalidates the iterator.
        return;
    }
}

void AbstractWeaponController::RemoveEnemyFromList(AbstractWeaponController* fighter) {
    if (!fighter) return;
    auto it = std::find_if(_enemiesInRange.begin(), _enemiesInRange.end(),
                           [fighter](const auto& h) { return h.Get() == fighter; });
    // Unknown fighters are ignored, so an exit event after a death or a kill does no harm.
    if (it == _enemiesInRange.end()) return;
    _enemiesInRange.erase(it);
    Forget(*fighter);
}

void AbstractWeaponController::OnShootableObjectEnter(AbstractWeaponController* fighter) {
    if (!fighter || fighter == this || fighter->IsDead()) return;
    // Trigger and sphere query can both report the same rival; it keeps its first place in the
    // order.
    for (const auto& h : _enemiesInRange)
        if (h.Get() == fighter) return;
    _enemiesInRange.emplace_back(fighter);
    Watch(*fighter);
}

void AbstractWeaponController::OnShootableObjectExit(AbstractWeaponController* fighter) { RemoveEnemyFromList(fighter); }

std::vector<AbstractWeaponController*> AbstractWeaponController::EnemiesInRange() const {
    std::vector<AbstractWeaponController*> live;
    live.reserve(_enemiesInRange.size());
    // Handles that no longer resolve are skipped here but stay in the stored list.
    for (const auto& h : _enemiesInRange)
        if (auto* f = h.Get()) live.push_back(f);
    return live;
}

void AbstractWeaponController::DoubleCheckEnemyInRangeWithSphereCast() {
    // A subclass may pick its target again from inside the enter handler and
    // land back here; one query at a time keeps that from recursing.
    if (_inFallbackQuery) return;
    _inFallbackQuery = true;
    const auto hits = engine::physics::Physics::OverlapSphere(GetTransform().Position(), GetWeaponRange(),
                                                     engine::physics::LayerMask(1u << GameConsts::SHOOTABLE_LAYER));
    // Rivals are collected before any handler runs, because a handler may kill. Handles are looked
    // up again in the second loop, which also stops adding once this fighter is dead. A rival with
    // several colliders is taken once.
    std::vector<engine::Handle<AbstractWeaponController>> found;
    for (const auto& hit : hits) {
        if (!hit.collider) continue;
        auto* f = ShootableFighterOf(*hit.collider);
        if (!f || f == this || f->IsDead()) continue;
        if (std::find(found.begin(), found.end(), f) == found.end()) found.emplace_back(f);
    }
    for (auto& h : found)
        if (auto* f = h.Get(); f && !_isDead) OnShootableObjectEnter(f);
    _inFallbackQuery = false;
}

float AbstractWeaponController::GetWeaponRange() const {
    // The attack range acts as a diameter, halved to the radius the sphere query takes: 5 at scale
    // 1 gives 2.5. Just the x scale is read, so the scale should be uniform.
    return _attackRange * GetTransform().LocalScale().x * 0.5f;
}

AbstractWeaponController* AbstractWeaponController::ShootableFighterOf(const engine::physics::Collider& collider) {
    // The collider's own object must be on the layer; the layer of the fighter above it is not
    // checked.
    if (collider.GetGameObject().Layer() != GameConsts::SHOOTABLE_LAYER) return nullptr;
    return collider.GetComponentInParent<AbstractWeaponController>(true);
}

void AbstractWeaponController::OnTriggerEnter(engine::physics::Collider& other) {
    auto* f = ShootableFighterOf(other);
    if (f && f != this) OnShootableObjectEnter(f);
}

void AbstractWeaponController::OnTriggerExit(engine::physics::Collider& other) {
    auto* f = ShootableFighterOf(other);
    if (f && f != this) OnShootableObjectExit(f);
}

// --- properties and lifecycle ---------------------------------------------------------

engine::Transform* AbstractWeaponController::AimCameraTarget() const {
    if (auto* a = _animator.Get()) return &a->GetTransform();
    // Covers calls made before SetUpWeapon has stored the animator.
    if (auto* a = GetComponentInChildren<engine::anim::Animator>(true)) return &a->GetTransform();
    return &GetTransform();
}

engine::Transform* AbstractWeaponController::HitTargetTransform() const {
    auto* go = hitTargetTransform.Get();
    return go ? &go->GetTransform() : nullptr;
}

void AbstractWeaponController::OnCloned(const engine::CloneMap& map) {
    map.Remap(_aimCameraTarget);
    map.Remap(hitTargetTransform);
    map.Remap(_rigid);
    map.Remap(_rangeDetector);
    map.Remap(_dieVfx);
    map.Remap(_smokeFx);
    map.Remap(_animator);
    // A clone starts with no rivals: the copied tokens belong to the original's subscriptions, and
    // removing them through the clone would cut the original off.
    _enemiesInRange.clear();
    _watched.clear();
}

void AbstractWeaponController::OnDestroy() {
    // Surviving rivals would otherwise keep a listener for a fighter that is gone.
    for (auto& w : _watched)
        if (auto* f = w.fighter.Get()) f->OnDie.Remove(w.subscription);
    _watched.clear();
    _enemiesInRange.clear();
}

void RangeDetector::ToggleVisualActive(bool active) {
    if (auto* v = _rangeVisual.Get()) v->SetActive(active);
}

}  // namespace OrvanGames
