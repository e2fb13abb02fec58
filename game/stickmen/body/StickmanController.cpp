/*
 * Moves one stickman by velocity and settles contacts between two of them. Move() stores the
 * steering, turns the body and sets its velocity, while FixedUpdate() eases the speed Move() uses
 * and feeds the animator. A contact goes from OnCollisionEnter() through TryHitOtherStickman() to
 * the loser's GetHit(), which starts the knock-back routine. The rigid body's kinematic flag ties
 * these together: while it is set, Move() does nothing, so the knock-back tweens can place the
 * body. SetUpStickmanController() has to run first, because the speeds are zero until then.
 */
#include "stickmen/body/StickmanController.h"

#include <algorithm>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/GameConsts.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "stickmen/body/IStickmanLevel.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {
namespace {

void PlayHitSound() {
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_stickmanHit, 1.f);
}

// Normalised linear interpolation the short way round.
engine::Quat Nlerp(const engine::Quat& a, engine::Quat b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative keeps the
    // blend from turning the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(engine::Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                       a.z + (b.z - a.z) * t));
}

}  // namespace

void StickmanController::SetUpStickmanController(IStickmanBrain* brain) {
    _brain = brain;
    // The handle follows the brain's component, so Brain() returns null once that component is
    // gone instead of a dangling _brain.
    _brainComponent.Reset(brain ? &brain->BrainComponent() : nullptr);
    const bool isPlayer = IsPlayer();
    if (auto p = SO_GameGlobalParameters::Instance()) {
        _maxMoveSpeed = _targetMoveSpeed = p->GetStickmanMoveSpeed(isPlayer);
        _rotationSpeed = p->GetStickmanRotationSpeed(isPlayer);
    } else {
        engine::Log::Error("StickmanController: no global parameters; the stickman cannot move");
    }
    FindMissingParts();
}

void StickmanController::FindMissingParts() {
    // Only empty handles are searched for, so parts set by a designer win.
    if (!_characterRigid) _characterRigid.Reset(GetComponentInChildren<engine::physics::Rigidbody>(true));
    if (!_animator) _animator.Reset(GetComponentInChildren<engine::anim::Animator>(true));
    if (!_inventory) _inventory.Reset(GetComponentInChildren<StickmanInventory>(true));
}

bool StickmanController::IsPlayer() const {
    IStickmanBrain* b = Brain();
    return b && b->IsPlayer();
}

engine::Transform* StickmanController::Skin() const { return _skin ? &_skin->GetTransform() : nullptr; }

engine::Transform* StickmanController::Hip() const {
    // A ragdoll hip takes precedence over the plain marker object; with neither, callers get null.
    if (_hip) return &_hip->GetTransform();
    return _hipTransform ? &_hipTransform->GetTransform() : nullptr;
}

engine::GameObject* StickmanController::IconCrown() const {
    IStickmanBrain* b = Brain();
    return b ? b->Crown() : nullptr;
}

std::string StickmanController::GetStickmanID() const {
    IStickmanBrain* b = Brain();
    return b ? b->BrainComponent().GetGameObject().Name() : std::string();
}

int StickmanController::GetNumberOfBrickLeft() const { return _inventory ? _inventory->GetBrickLeft() : 0; }

void StickmanController::FixedUpdate() {
    engine::physics::Rigidbody* rb = _characterRigid.Get();
    engine::anim::Animator* anim = _animator.Get();
    // While the body is kinematic the running flag keeps its last value, since Move() accepts no
    // new steering then.
    if (!rb || !rb->IsKinematic()) {
        _isRunning = glm::length(_moveDirection) > 0.1f;
        if (anim) anim->SetBool("IsRunning", _isRunning);
    }
    // Closes a fixed share of the gap each step. With a 0.02 s step k is 0.08, so from 0 toward 5
    // the speed goes 0.4, then 0.768. The cap at 1 stops a long step from overshooting.
    const float k = std::min(engine::Time::FixedDeltaTime() * 4.f, 1.f);
    _actualMoveSpeed += (_targetMoveSpeed - _actualMoveSpeed) * k;
    // Without a base speed (no tuning loaded) the body stands: no division by zero.
    if (anim) anim->SetFloat("Speed", _maxMoveSpeed > 0 ? _actualMoveSpeed / _maxMoveSpeed : 0.f);
}

void StickmanController::Move(const engine::Vec3& targetDirection) {
    engine::physics::Rigidbody* rb = _characterRigid.Get();
    if (!rb || rb->IsKinematic()) return;
    _moveDirection = targetDirection;
    const float m = glm::length(targetDirection);
    engine::Transform& t = GetTransform();
    // Below 0.2 the body keeps its heading but still moves. With a 0.02 s step and a rotation
    // speed of 1, f is 0.6, so 60% of the turn is blended in per call.
    if (m > 0.2f) {
        const float f = std::min(engine::Time::FixedDeltaTime() * 30.f * _rotationSpeed, 1.f);
        t.SetRotation(Nlerp(t.Rotation(), engine::math::LookRotation(targetDirection), f));
    }
    // Velocity follows the current facing, not the requested direction, so the body curves into a
    // turn. A zero direction gives zero horizontal speed, which is how a caller stops it.
    engine::Vec3 v = t.Forward() * _actualMoveSpeed * m;
    // The vertical part is kept, otherwise each call would cancel the fall.
    v.y = rb->Velocity().y;
    _targetVel = v;
    rb->SetVelocity(v);
}

void StickmanController::OnCollisionEnter(const engine::physics::Collision& collision) {
    if (collision.layer != GameConsts::STICKMAN_LAYER || !collision.gameObject) return;
    // The collider that was hit may sit on a child, so the controller is looked up through its
    // parents.
    StickmanController* other = collision.gameObject->GetComponentInParent<StickmanController>();
    if (!other || other == this) return;
    TryHitOtherStickman(*other);
}

void StickmanController::TryHitOtherStickman(StickmanController& stickman) {
    if (stickman._isAttacked) return;
    // Only strictly more bricks knock down: equal stacks (two empty ones too) bounce off.
    if (stickman.GetNumberOfBrickLeft() >= GetNumberOfBrickLeft()) return;
    engine::Vec3 d = stickman.GetTransform().Position() - GetTransform().Position();
    d.y = 0;
    const float len = glm::length(d);
    // Bodies at nearly the same spot give no direction; a zero vector avoids dividing by almost
    // nothing.
    const engine::Vec3 flyDirection = len < 0.00001f ? engine::Vec3(0.f) : d / len;
    stickman.GetHit(flyDirection, engine::Vec3(0.f));
    OnHitOther.Raise();
    if (IsPlayer()) PlayHitSound();
}

void StickmanController::GetHit(engine::Vec3 flyDirection, engine::Vec3 /*hitPoint: the routine computes its own*/) {
    if (_isAttacked) return;
    // Set before the event is raised, so a listener that causes another hit is turned away above.
    // EndKnockBack() clears it.
    _isAttacked = true;
    OnGethit.Raise();
    if (_inventory) _inventory->DropAllBrick();
    StartRoutine(Co_KnockBack(flyDirection));
    if (IsPlayer()) PlayHitSound();
}

float StickmanController::RandomRange(float min, float max) { return engine::Random::Global().Range(min, max); }

void StickmanController::StartKnockBack(const engine::Vec3& flyDirectionIn, float& duration) {
    engine::Transform& t = GetTransform();
    const engine::Vec3 pos = t.Position();
    if (auto* fx = _getHitVfx.Get()) {
        fx->GetTransform().SetPosition(pos + flyDirectionIn * 0.5f + engine::Vec3(0, 1, 0));
        fx->Play();
    }
    if (auto* fx = _stunnedVfx.Get()) fx->Play();
    engine::physics::Rigidbody* rb = _characterRigid.Get();
    // Kinematic for the whole flight and the stun, so that physics does not work against the tween
    // and Move() is refused.
    if (rb) rb->SetKinematic(true);
    if (auto* anim = _animator.Get()) anim->SetBool("IsAttacked", true);

    engine::Vec3 flyDirection = flyDirectionIn;
    flyDirection.y = 0;
    const float d = RandomRange(5.f, 7.f);
    engine::Vec3 landing = IStickmanLevel::Current().GetClosetNavMeshPos(pos + flyDirection * d);
    const float p = RandomRange(3.f, 4.f);
    // Farther and higher throws last longer: 6 away and 3.5 high takes 0.95 s, and the range is
    // 0.8 to 1.1 s.
    duration = (d + p) / 10.f;

    engine::physics::RaycastHit hit;
    // The ray starts 1 above the landing point and is 3 long, so it finds ground down to 2 below
    // that point.
    _knockBackFailed = !engine::physics::Physics::Raycast(landing + engine::Vec3(0, 1, 0), engine::Vec3(0, -1, 0), hit, 3.f,
                                                static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
    if (_knockBackFailed) {
        engine::Log::Info("Hit Ground Failed");
        // With no ground there, the arc ends 5 lower and takes half a second more, which shows as
        // a fall. EndKnockBack() reads the flag and raises OnDie.
        duration += 0.5f;
        landing.y -= 5.f;
    }

    if (rb) rb->SetInterpolation(engine::physics::RigidbodyInterpolation::None);
    // Old tweens go before the new ones are added; in the other order the jump itself would be
    // killed.
    engine::tween::KillTweensOf(t);
    engine::tween::Jump(t, landing, p, 1, duration);
    // Turns to face back toward the attacker during the first half of the flight.
    engine::tween::RotateTo(t, engine::math::LookRotation(-flyDirection), duration * 0.5f);
}

void StickmanController::EndKnockBack() {
    if (engine::physics::Rigidbody* rb = _characterRigid.Get()) {
        rb->SetKinematic(false);
        rb->SetInterpolation(engine::physics::RigidbodyInterpolation::Interpolate);
    }
    // Cleared before OnDie is raised, so its listeners already find a body that is movable and can
    // be hit again.
    _isAttacked = false;
    if (auto* anim = _animator.Get()) anim->SetBool("IsAttacked", false);
    if (auto* fx = _stunnedVfx.Get()) fx->Stop();
    if (_knockBackFailed) OnDie.Raise();
    // The body speeds up from a standstill again instead of resuming its old pace.
    _actualMoveSpeed = 0;
}

engine::Routine StickmanController::Co_KnockBack(engine::Vec3 flyDirection) {
    float duration = 0;
    StartKnockBack(flyDirection, duration);
    // The extra second is the time spent stunned on the ground: a 0.95 s flight waits 1.95 s in
    // all.
    co_await engine::WaitForSeconds(duration + 1.f);
    EndKnockBack();
}

void StickmanController::DieFromFall() { OnDie.Raise(); }

void StickmanController::ToggleRigidKinematic(bool isOn) {
    if (engine::physics::Rigidbody* rb = _characterRigid.Get()) rb->SetKinematic(isOn);
}

void StickmanController::SetSpeedIncrease(float speedIncrease) {
    // The factor applies to the base speed, so repeated boosts do not multiply. With a base of 4,
    // 1.5 gives 6, and zero or less restores 4.
    _targetMoveSpeed = speedIncrease > 0 ? _maxMoveSpeed * speedIncrease : _maxMoveSpeed;
}

void StickmanController::SetCollectBrickSizeIncrease(float mutiplyAmount) {
    if (_inventory) _inventory->SetInventoryCollectSizeIncrease(mutiplyAmount);
}

void StickmanController::SetupCollider() {
    // Despite the name this switches things off: the collider on the animator's own object and the
    // whole brick stack object.
    if (engine::anim::Animator* anim = _animator.Get())
        if (auto* c = anim->GetComponent<engine::physics::Collider>()) c->SetEnabled(false);
    if (StickmanInventory* inv = _inventory.Get()) inv->GetGameObject().SetActive(false);
}

void StickmanController::OnCloned(const engine::CloneMap& map) {
    // Points the copy's handles at its own parts; without this they would still refer to those of
    // the source body.
    map.Remap(_skin);
    map.Remap(_hip);
    map.Remap(_hipTransform);
    map.Remap(_characterRigid);
    map.Remap(_animator);
    map.Remap(_inventory);
    map.Remap(_getHitVfx);
    map.Remap(_stunnedVfx);
}

}  // namespace OrvanGames
