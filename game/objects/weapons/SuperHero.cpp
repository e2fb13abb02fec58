/*
 * Runs a melee fighter whose strike is a routine driven from the physics step. FixedUpdate turns
 * the hero and counts the cooldown, then Attack starts CoAttack, which runs BeginAttack, the
 * facing wait, PlayTimeline, FinishStrike and EndAttack in that order. Two handles carry the
 * state: aimingTarget follows the nearest rival as fighters enter and leave range, while
 * attackingTarget stays on one rival for the length of a strike. The range detector is off from
 * the start of a strike until EndAttack turns it back on.
 */
#include "objects/weapons/SuperHero.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/container/IFightLevel.h"
#include "objects/effects/EffectShooters.h"
#include "objects/weapons/WeaponGun.h"

namespace OrvanGames {
namespace {

// Drops the height and scales to length 1. A vector shorter than 0.00001 gives zero, which avoids
// a division by zero, so callers must accept a zero direction.
engine::Vec3 FlatUnit(engine::Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len < 0.00001f ? engine::Vec3(0.f) : v / len;
}

}  // namespace

// Hashed once at start-up, so Move and PlayTimeline can set the parameter without hashing the name
// on each call.
const int SuperHero::MoveSpeed = engine::anim::StringToHash(SuperHero::ANIM_PARAM_MOVE_SPEED);

// --- creation and set-up --------------------------------------------------------------

void SuperHero::Awake() {
    _impulse.Reset(GetComponent<engine::render::CameraImpulseSource>());
    // A negative index means no look is worn yet. Without any looks, the director and shooters set
    // directly on the hero stay in use.
    if (_lookIndex < 0 && !_looks.empty()) ChooseLook(0);
    if (auto* d = attackDirector.Get()) {
        d->RebuildGraph();
        d->SetSpeed(playSpeed);
    }
}

void SuperHero::ChooseLook(int index) {
    if (index < 0 || index >= static_cast<int>(_looks.size())) return;
    _lookIndex = index;
    for (int i = 0; i < static_cast<int>(_looks.size()); ++i)
        if (auto* root = _looks[static_cast<std::size_t>(i)].root.Get()) root->SetActive(i == index);
    // The attack code reads only attackDirector and effectShooters, so copying them from the look
    // is what switches the attack along with the costume.
    const HeroLook& look = _looks[static_cast<std::size_t>(index)];
    attackDirector = look.director;
    effectShooters = look.shooters;
    if (auto* d = attackDirector.Get()) {
        d->RebuildGraph();
        d->SetSpeed(playSpeed);
    }
}

void SuperHero::SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) {
    AbstractWeaponController::SetUpWeapon(isPlayer, hp, std::move(stickmanData));
    // Added on top of whatever the base set-up left in _maxSpeed, so it must come after that call.
    if (_speedIncrease > 0) _maxSpeed += _speedIncrease;
    if (_looks.size() > 1) ChooseLook(engine::Random::Global().Range(0, static_cast<int>(_looks.size())));
}

void SuperHero::OnSentToArea() {
    for (auto& h : activeOnSentToArea)
        if (auto* go = h.Get()) go->SetActive(true);
}

void SuperHero::OnCharacterWin() {
    // FixedUpdate stops on this flag, so AutoAim no longer turns the hero against the half-turn
    // tween below.
    _won = true;
    if (auto* rb = _rigid.Get()) rb->SetKinematic(true);
    if (auto* anim = _animator.Get()) {
        anim->GetTransform().SetLocalPosition(engine::Vec3(0.f));
        anim->Play("Dancing");
    }
    engine::tween::Rotate(GetTransform(), {0, 180, 0}, 0.5f);
    if (auto* rd = _rangeDetector.Get()) rd->GetGameObject().SetActive(false);
}

// --- steering ---------------------------------------------------------------------------

void SuperHero::Move(const engine::Vec3& direction) {
    AbstractWeaponController::Move(direction);
    auto* anim = _animator.Get();
    if (!anim) return;
    float speed = 0;
    // The player feeds _playerSpeed straight in, others feed their share of top speed: 3 of 6
    // gives 0.5. A top speed of zero gives 0 instead of a division by zero, and a dead hero also
    // gets 0.
    if (!_isDead) speed = _isPlayer ? _playerSpeed : (_maxSpeed > 0 ? _moveSpeed / _maxSpeed : 0.f);
    anim->SetFloat(MoveSpeed, speed);
}

void SuperHero::MoveRotate(const engine::Vec3& direction) {
    // With a rival in hand the steering input must not turn the hero. AutoAim calls the base
    // version directly to get past this guard.
    if (aimingTarget || attackingTarget) return;
    AbstractWeaponController::MoveRotate(direction);
}

void SuperHero::FixedUpdate() {
    if (_isDead || !_isFightReady || _won) return;
    AutoAim();
    if (_isPlayer) AutoLookAt();
}

void SuperHero::AutoAim() {
    const engine::Vec3 here = GetTransform().Position();
    engine::Vec3 facing = FlatUnit(_moveDirection);
    // The rival being struck outranks the nearest one, and the movement direction counts only when
    // there is neither, so a closer newcomer cannot turn the hero away in mid-strike.
    if (auto* t = attackingTarget.Get()) {
        facing = FlatUnit(t->GetTransform().Position() - here);
    } else if (auto* t2 = aimingTarget.Get()) {
        facing = FlatUnit(t2->GetTransform().Position() - here);
    }
    AbstractWeaponController::MoveRotate(facing);
    // The timer rests during a strike, so the cooldown runs from the end of one attack to the
    // start of the next.
    if (!_isAttacking) _attackTimer += engine::Time::FixedDeltaTime();
    if (_attackTimer >= _cooldownTime) {
        Attack();
        // Reset even when Attack found nobody to aim at, so the next try comes a full cooldown
        // later and not on the next step.
        _attackTimer = 0;
    }
}

void SuperHero::AutoLookAt() {
    const engine::Vec3 here = GetTransform().Position();
    const engine::Vec3 focus = aimingTarget ? aimingTarget->GetTransform().Position() : here;
    float offset = 0;
    if (auto* aim = _aimCameraTarget.Get()) {
        const float dist = glm::length(focus - here);
        engine::Vec3 desired;
        float rate;
        if (dist > 0) {
            // The camera point leads halfway toward the rival, by 2.5 units at most: a rival 3
            // away gives 1.5, one 8 away gives 2.5.
            offset = std::min(dist * 0.5f, 2.5f);
            desired = here + (focus - here) / dist * offset;
            rate = 5.f;
        } else {
            // Reached when there is no aimed rival or it stands exactly here. The offset stays 0,
            // and the point moves faster, to the struck rival or back to the hero.
            desired = attackingTarget ? attackingTarget->GetTransform().Position() : here;
            rate = 13.f;
        }
        auto& t = aim->GetTransform();
        // The clamp keeps a long step from overshooting the goal. A step of 0.02 s at rate 5
        // covers a tenth of the remaining way.
        t.SetPosition(engine::math::Lerp(t.Position(), desired,
                                         std::clamp(engine::Time::FixedDeltaTime() * rate, 0.f, 1.f)));
    }
    if (auto* cam = GameplayCameraSystem::Instance()) cam->UpdateCameraBasedOnWeaponHP(_hp, 2.f * offset);
}

// --- targets ------------------------------------------------------------------------------

void SuperHero::OnShootableObjectEnter(AbstractWeaponController* fighter) {
    AbstractWeaponController::OnShootableObjectEnter(fighter);
    GetClosetEnemy();
}

void SuperHero::OnShootableObjectExit(AbstractWeaponController* fighter) {
    AbstractWeaponController::OnShootableObjectExit(fighter);
    GetClosetEnemy();
}

// Picks afresh from the fighters in range by full distance, height included. On a tie the first
// one found stays, and an empty range leaves no target.
void SuperHero::GetClosetEnemy() {
    aimingTarget.Reset();
    const engine::Vec3 here = GetTransform().Position();
    float best = std::numeric_limits<float>::max();
    for (auto* f : EnemiesInRange()) {
        const float d = glm::length(f->GetTransform().Position() - here);
        if (d < best) {
            best = d;
            aimingTarget.Reset(f);
        }
    }
}

// --- attack ---------------------------------------------------------------------------------

void SuperHero::GetHit() { engine::Log::Info(GetGameObject().Name() + "Get hit!"); }

void SuperHero::Attack() {
    if (!aimingTarget) return;
    _isAttacking = true;
    if (IFightLevel::Current().IsGameEnded()) return;
    if (auto* rd = _rangeDetector.Get()) rd->GetGameObject().SetActive(false);
    // At most one strike may run, because all strikes share attackingTarget, _faceStart and
    // _timelineLength.
    StopRoutine(_coAttack);
    _coAttack = StartRoutine(CoAttack());
}

engine::Routine SuperHero::CoAttack() {
    // A copy, since aimingTarget may be picked anew while the routine waits. The handle is read
    // again after each wait because the rival may be gone by then.
    attackingTarget = aimingTarget;
    if (attackingTarget) {
        BeginAttack();
        // Wait until the hero faces where the rival stands now, for a bounded time.
        _faceStart = engine::Time::GameTime();
        if (!FacesTarget())
            co_await engine::WaitUntil(
                [this] { return FacesTarget() || engine::Time::GameTime() - _faceStart >= kFaceTimeout - 1e-6; });
        PlayTimeline();
        co_await engine::WaitForSeconds(_timelineLength);
        FinishStrike();
    }
    EndAttack();
}

void SuperHero::BeginAttack() {
    auto* target = attackingTarget.Get();
    if (!target) return;
    target->GetHit();
    // A fighter without a hit point is aimed at as a whole.
    engine::Transform* point = target->HitTargetTransform();
    if (!point) point = &target->GetTransform();
    // The shooters need their target before PlayTimeline, as the timeline's signals fire them.
    for (auto& h : effectShooters)
        if (auto* s = h.Get()) s->SetTargetPos(&GetTransform(), point);
}

bool SuperHero::FacesTarget() const {
    auto* target = attackingTarget.Get();
    // A lost or dead rival counts as faced, which ends the wait at once instead of running it to
    // its time-out.
    if (!target || target->IsDead()) return true;
    const engine::Vec3 to = target->GetTransform().Position() - GetTransform().Position();
    return WeaponGun::FlatAngle(GetTransform().Forward(), to) <= kFaceAngle;
}

void SuperHero::PlayTimeline() {
    if (auto* anim = _animator.Get()) {
        // Set to 0 here so the run animation does not carry on into the strike.
        anim->SetFloat(MoveSpeed, 0.f);
        anim->SetTrigger("Attack");
    }
    _timelineLength = 0;
    if (auto* d = attackDirector.Get()) {
        d->Stop();
        d->SetSpeed(playSpeed);
        d->Play();
        ++_timelinesPlayed;
        // The timeline runs on game time x its speed: it ends after its length / speed.
        _timelineLength = playSpeed > 0 ? static_cast<float>(d->Duration()) / playSpeed : 0.f;
    }
}

void SuperHero::FinishStrike() {
    auto* target = attackingTarget.Get();
    // Hit points are compared when the timeline ends, not when it starts, so changes during the
    // strike count.
    if (!target || _isDead || !StrikeKills(_hp, target->HP(), _isPlayer)) return;
    engine::Vec3 dir = target->GetTransform().Position() - GetTransform().Position();
    const float len = glm::length(dir);
    // Two fighters on the same spot have no direction between them, so the hero's forward stands
    // in.
    dir = len > 1e-5f ? dir / len : GetTransform().Forward();
    // Taken off the list before it dies, so that the new pick in EndAttack does not choose the
    // fallen rival again.
    RemoveEnemyFromList(target);
    target->Die(dir);
    attackingTarget.Reset();
    for (auto& h : effectShooters)
        if (auto* s = h.Get()) s->SetTargetPos(&GetTransform(), nullptr);
}

void SuperHero::EndAttack() {
    // Cleared before the new pick, so AutoAim turns to the next rival from the following step on.
    attackingTarget.Reset();
    _isAttacking = false;
    GetClosetEnemy();
    if (auto* rd = _rangeDetector.Get()) rd->GetGameObject().SetActive(true);
    if (_isPlayer)
        if (auto* impulse = _impulse.Get()) impulse->GenerateImpulse(0.5f);
}

void SuperHero::Die(const engine::Vec3& direction) {
    AbstractWeaponController::Die(direction);
    GetGameObject().SetActive(false);
}

void SuperHero::OnCloned(const engine::CloneMap& map) {
    AbstractWeaponController::OnCloned(map);
    // Handles copied from the source still point at its objects; remapping turns them to the
    // clone's own parts.
    map.Remap(attackDirector);
    for (auto& h : effectShooters) map.Remap(h);
    for (auto& h : activeOnSentToArea) map.Remap(h);
    for (auto& look : _looks) {
        map.Remap(look.root);
        map.Remap(look.director);
        for (auto& h : look.shooters) map.Remap(h);
    }
    aimingTarget.Reset();
    attackingTarget.Reset();
    _impulse.Reset();
    _coAttack = {};
    // Back to "no look worn", the state in which Awake picks look 0.
    _lookIndex = -1;
}

}  // namespace OrvanGames
