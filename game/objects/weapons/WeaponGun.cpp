/*
 * Runs a gun fighter that shoots in volleys, paced by its animation. FixedUpdate turns the gun and
 * counts the time between volleys, then Shoot starts Co_ShootBullet, which triggers the shoot
 * clip. The clip's shot event comes back through the relay to OnShotEvent, which spawns the
 * bullets and releases the waiting routine. KillCheck then decides the kill by angle and hit
 * points, and EndVolley clears the volley's state. The flags _isShooting and _shotFired tie these
 * steps together, and _shootingTarget holds the rival of the volley while _aimingTarget may
 * change.
 */
#include "objects/weapons/WeaponGun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/container/IFightLevel.h"
#include "objects/weapons/AnimationEventController.h"
#include "objects/weapons/BulletController.h"

namespace OrvanGames {
namespace {

// Drops the height and scales to length 1. Vectors shorter than 0.00001 become exactly zero, which
// FlatAngle relies on for its test.
engine::Vec3 FlatUnit(engine::Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len < 0.00001f ? engine::Vec3(0.f) : v / len;
}

}  // namespace

// Angle in degrees between two directions seen from above: (0,0,1) and (1,0,1) give 45, whatever
// their heights. If either has no flat part the result is 0, so callers treat it as facing.
float WeaponGun::FlatAngle(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 fa = FlatUnit(a), fb = FlatUnit(b);
    if (glm::length(fa) == 0.f || glm::length(fb) == 0.f) return 0.f;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(fa, fb), -1.f, 1.f);
    return std::acos(c) * 57.29577951f;
}

// --- set-up and fight start ---------------------------------------------------------

void WeaponGun::SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) {
    AbstractWeaponController::SetUpWeapon(isPlayer, hp, std::move(stickmanData));
    // Opens the camera update in FixedUpdate, which runs from here on even before the fight is
    // ready.
    _isSetUp = true;
    AnimationEventController* relay = nullptr;
    if (auto* anim = _animator.Get()) relay = anim->GetComponentInChildren<AnimationEventController>(true);
    _animationEventController.Reset(relay);
    if (!relay) engine::Log::Warning("WeaponGun " + GetGameObject().Name() + " has no shot event relay; volleys end on their time-out");
}

void WeaponGun::SetWeaponReadyToFight() {
    AbstractWeaponController::SetWeaponReadyToFight();
    if (!_isPlayer) return;
    // Created on the first call and reused later. The camera follows this separate object and not
    // the gun, so AutoLookAt can shift the view toward a rival.
    if (!_playerAimTarget) {
        auto* aim = engine::GameObject::Create("PlayerAimTarget");
        _playerAimTarget.Reset(aim);
    }
    auto* aim = _playerAimTarget.Get();
    // Placed on the gun before the camera starts to follow it, so the view does not begin from an
    // old position.
    aim->GetTransform().SetPosition(GetTransform().Position());
    _aimCameraTarget.Reset(aim);
    if (auto* cam = GameplayCameraSystem::Instance()) cam->SetCameraFollowTarget(&aim->GetTransform());
}

// --- steering ------------------------------------------------------------------------------

void WeaponGun::MoveRotate(const engine::Vec3& direction) {
    // Steering input is ignored while there is a rival to face; AutoAim goes to the base version
    // directly and so passes this guard.
    if (_aimingTarget || _shootingTarget) return;
    AbstractWeaponController::MoveRotate(direction);
}

engine::Vec3 WeaponGun::FacingDirection() const {
    const engine::Vec3 here = GetTransform().Position();
    // The rival of the running volley comes first, so a closer newcomer cannot turn the gun away
    // before KillCheck measures the angle.
    if (auto* t = _shootingTarget.Get()) return FlatUnit(t->GetTransform().Position() - here);
    if (auto* t = _aimingTarget.Get()) return FlatUnit(t->GetTransform().Position() - here);
    return FlatUnit(_moveDirection);
}

void WeaponGun::FixedUpdate() {
    if (_isDead) return;
    if (_isFightReady) AutoAim();
    // From set-up on, so the camera frames the gun's hit points during the unbox too.
    if (_isPlayer && _isSetUp) AutoLookAt();
}

void WeaponGun::AutoAim() {
    AbstractWeaponController::MoveRotate(FacingDirection());
    // No time is counted during a volley, so the pause runs from the end of one volley to the
    // start of the next.
    if (_isShooting) return;
    _shootCountDown += engine::Time::FixedDeltaTime();
    // Shoot clears the counter only once it really starts a volley. A refused call leaves it full,
    // and the next step tries again.
    if (_shootCountDown >= _gunStats._timeBetweenShoot) Shoot();
}

void WeaponGun::AutoLookAt() {
    const engine::Vec3 here = GetTransform().Position();
    engine::Vec3 focus = here;
    if (auto* t = _shootingTarget.Get()) {
        focus = t->GetTransform().Position();
    } else if (auto* t2 = _aimingTarget.Get()) {
        focus = t2->GetTransform().Position();
    }
    float offset = 0;
    if (auto* aim = _aimCameraTarget.Get()) {
        const float dist = glm::length(focus - here);
        engine::Vec3 desired = here;
        float rate = 13.f;
        if (dist > 0) {
            // Half the distance, 2.5 units at most: a rival 4 away shifts the view by 2, one 10
            // away by 2.5. Twice this value goes to the camera below, so it gets 5 at most.
            offset = std::min(dist * 0.5f, 2.5f);
            desired = here + (focus - here) / dist * offset;
            rate = 5.f;
        }
        auto& t = aim->GetTransform();
        t.SetPosition(engine::math::Lerp(t.Position(), desired,
                                         std::clamp(engine::Time::FixedDeltaTime() * rate, 0.f, 1.f)));
    }
    if (auto* cam = GameplayCameraSystem::Instance()) cam->UpdateCameraBasedOnWeaponHP(_hp, 2.f * offset);
}

// --- targets ---------------------------------------------------------------------------------

void WeaponGun::OnShootableObjectEnter(AbstractWeaponController* fighter) {
    AbstractWeaponController::OnShootableObjectEnter(fighter);
    SetLookTarget();
}

void WeaponGun::OnShootableObjectExit(AbstractWeaponController* fighter) {
    AbstractWeaponController::OnShootableObjectExit(fighter);
    SetLookTarget();
}

void WeaponGun::SetLookTarget() {
    _aimingTarget.Reset();
    // An empty list is checked once more against the scene, and the list is then read again below
    // to pick up what that check may have added.
    if (EnemiesInRange().empty()) DoubleCheckEnemyInRangeWithSphereCast();
    const auto enemies = EnemiesInRange();
    if (enemies.empty()) return;
    const engine::Vec3 here = GetTransform().Position();
    AbstractWeaponController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* f : enemies) {
        const float d = glm::length(f->GetTransform().Position() - here);
        // Strictly nearer, so on equal distance the first fighter in the list is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    _aimingTarget.Reset(best);
}

// --- shooting ---------------------------------------------------------------------------------

void WeaponGun::Shoot() {
    if (!_isAttacking) _isAttacking = true;
    if (_isShooting || _isDead || IFightLevel::Current().IsGameEnded()) return;
    // Set before the routine starts, so a second call cannot open an overlapping volley. EndVolley
    // clears it.
    _isShooting = true;
    _shootCountDown = 0;
    // Picked again right before the volley, because the routine copies this target as its first
    // act. A volley also runs with no target; KillCheck then does nothing.
    SetLookTarget();
    StartRoutine(Co_ShootBullet());
}

engine::Routine WeaponGun::Co_ShootBullet() {
    _shootingTarget = _aimingTarget;
    // Must be cleared before subscribing, or the mark left by the last volley would end the wait
    // at once.
    _shotFired = false;
    if (auto* relay = _animationEventController.Get()) {
        _shotToken = relay->OnShoot.Add(this, [this] { OnShotEvent(); });
        _shotSubscribed = true;
    }
    // The flame burns for the whole volley, so its effect and sound start here and not on each
    // shot event. EndVolley stops the effect.
    if (_gunStats._gunType == GunType::FlameThrower) {
        if (auto* fx = _gunComponents._muzzleFx.Get()) fx->Play();
        PlaySoundOnShoot();
    }
    auto* anim = _animator.Get();
    // With no time between bullets, one trigger is set and its shot event spawns the whole load.
    // Otherwise there is one trigger per bullet: 5 bullets at 0.1 s take 0.5 s before the wait
    // below begins.
    if (_gunStats._timeBetweenBullets <= 0) {
        if (anim) anim->SetTrigger("Shoot");
    } else {
        for (int i = 0; i < _gunStats._bulletsPerShoot; ++i) {
            if (auto* a = _animator.Get()) a->SetTrigger("Shoot");
            co_await engine::WaitForSeconds(_gunStats._timeBetweenBullets);
        }
    }
    // A clip that never raises its shot event must not hold the gun for good.
    _volleyWaitStart = engine::Time::GameTime();
    // The first shot event of the volley is enough to pass. If one came during the loop above,
    // this wait ends at once.
    co_await engine::WaitUntil([this] {
        return _shotFired || engine::Time::GameTime() - _volleyWaitStart >= kShotEventTimeout - 1e-6;
    });
    if (!_shotFired)
        engine::Log::Warning("WeaponGun " + GetGameObject().Name() + ": no shot event came; the volley ends without bullets");
    co_await engine::WaitForSeconds(0.1f);
    KillCheck();
    co_await engine::WaitForSeconds(0.5f);
    // The subscription lasts until here, so shot events during the two pauses above still fire
    // bullets.
    EndVolley();
}

void WeaponGun::KillCheck() {
    auto* target = _shootingTarget.Get();
    if (!target) return;
    ++_killChecks;
    engine::Vec3 d = FlatUnit(target->GetTransform().Position() - GetTransform().Position());
    const float angle = FlatAngle(d, GetTransform().Forward());
    // The gun must still point at the rival, and both must be alive, since either may have died
    // after the shot. A rival straight above or below has a zero flat direction, so its angle
    // counts as 0.
    if (angle < kKillAngle && !_isDead && !target->IsDead() && StrikeKills(_hp, target->HP(), _isPlayer))
        KillAimingTarget(d);
}

void WeaponGun::KillAimingTarget(const engine::Vec3& direction) {
    auto* target = _shootingTarget.Get();
    if (!target) return;
    engine::Log::Info("Kill " + target->GetGameObject().Name());
    // Off the list before it dies, so the pick in EndVolley does not take the fallen rival from
    // the list again.
    RemoveEnemyFromList(target);
    target->Die(direction);
}

void WeaponGun::EndVolley() {
    // The flag ensures one removal per subscription. Without the removal, each volley would add
    // another handler and one shot event would fire several times.
    if (_shotSubscribed) {
        if (auto* relay = _animationEventController.Get()) relay->OnShoot.Remove(_shotToken);
        _shotSubscribed = false;
    }
    _isAttacking = false;
    _isShooting = false;
    // Released before the new pick, so the gun turns to the next nearest rival, or follows its
    // movement again if there is none.
    _shootingTarget.Reset();
    SetLookTarget();
    if (_gunStats._gunType == GunType::FlameThrower)
        if (auto* fx = _gunComponents._muzzleFx.Get()) fx->Stop();
    // Brings the skin back to its rest place in case the recoil left it off.
    if (auto* skin = _gunComponents._skin.Get()) engine::tween::LocalMove(skin->GetTransform(), engine::Vec3(0.f), 0.1f);
}

void WeaponGun::OnShotEvent() {
    if (auto* skin = _gunComponents._skin.Get()) {
        // The old kick is stopped and the skin put back to zero first, so quick shots do not add
        // up and push the skin away.
        engine::tween::KillTweensOf(skin->GetTransform());
        if (!_isDead) {
            auto& st = skin->GetTransform();
            st.SetLocalPosition(engine::Vec3(0.f));
            // The kick grows with the gun's size: scale 1 and recoil 2 give 0.7.
            const float kick = GetTransform().LocalScale().x * 0.35f * _gunStats._recoil;
            engine::tween::PunchPosition(st, {0, 0, kick}, 0.05f, 1, 1.f);
        }
    }
    if (_gunStats._gunType == GunType::Gun)
        if (auto* fx = _gunComponents._muzzleFx.Get()) fx->Play();

    // Matches the two ways of triggering in Co_ShootBullet: one bullet per event when bullets are
    // spaced in time, the full load at once when not. A negative count is treated as 0.
    const int count = _gunStats._timeBetweenBullets > 0 ? 1 : std::max(0, _gunStats._bulletsPerShoot);
    auto* point = _gunComponents._shootPoint.Get();
    const engine::Vec3 from = point ? point->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < count && !_gunStats._bulletPrefab.empty(); ++i) {
        // The random part is at most _spreadValue long, so 0 shoots dead straight and 0.1 strays
        // by less than 6 degrees.
        engine::Vec3 dir = GetTransform().Forward() + engine::Random::Global().InsideUnitSphere() * _gunStats._spreadValue;
        // A large spread can cancel the forward direction, and normalizing a zero vector would
        // give NaN.
        if (glm::length(dir) < 0.00001f) dir = GetTransform().Forward();
        auto* bullet = engine::ObjectPool::Spawn(_gunStats._bulletPrefab, from,
                                                 engine::math::LookRotation(glm::normalize(dir)));
        if (!bullet) break;  // the pool logged the missing template
        bullet->GetTransform().SetLocalScale(GetTransform().LocalScale());
        if (auto* b = bullet->GetComponent<BulletController>()) {
            b->_shooter.Reset(&GetGameObject());
            b->Shoot(_attackRange);
        }
    }
    // Set even when no bullet was spawned, because it reports that the clip raised its event,
    // which is what the routine waits for.
    _shotFired = true;
    if (_gunStats._gunType != GunType::FlameThrower) PlaySoundOnShoot();
}

void WeaponGun::PlaySoundOnShoot() {
    auto sounds = SO_GameSoundData::Instance();
    if (!sounds) return;
    // Rivals' guns play at 0.3, so the player's own shots stand out.
    const float volume = _isPlayer ? 1.f : 0.3f;
    switch (_gunStats._gunType) {
        case GunType::Gun: SO_GameSoundData::PlaySoundWithData(sounds->_pistolGunShooting, volume); break;
        case GunType::FlameThrower: SO_GameSoundData::PlaySoundWithData(sounds->_flameGunShooting, volume); break;
        case GunType::Rifle: SO_GameSoundData::PlaySoundWithData(sounds->_rifleGunShooting, volume); break;
        case GunType::Grenade: SO_GameSoundData::PlaySoundWithData(sounds->_grenadeLaucherShooting, volume); break;
    }
}

// --- hits and death ---------------------------------------------------------------------------

void WeaponGun::GetHit() {
    auto* skin = _gunComponents._skin.Get();
    if (!skin) return;
    auto& st = skin->GetTransform();
    engine::tween::KillTweensOf(st);
    // Back to full size before the shake, so repeated hits do not start from a half-shaken scale
    // and let the skin drift in size.
    st.SetLocalScale(engine::Vec3(1.f));
    engine::tween::ShakeScale(st, engine::Vec3(0.05f), 0.1f, 1, 90.f, true);
}

void WeaponGun::Die(const engine::Vec3& direction) {
    // A second death is ignored; otherwise the body would be thrown again and two shrink routines
    // would run.
    if (_isDead) return;
    StartRoutine(Co_DoDieBehavior(direction));
    AbstractWeaponController::Die(direction);
}

// Takes the direction by value, because the routine can outlive the caller's vector.
engine::Routine WeaponGun::Co_DoDieBehavior(engine::Vec3 direction) {
    if (auto* rd = _rangeDetector.Get()) rd->GetGameObject().SetActive(false);
    if (auto* rb = _rigid.Get()) {
        // With constraints lifted and physics in charge, the body can tumble freely.
        rb->SetConstraints(engine::physics::RigidbodyConstraints::None);
        rb->SetKinematic(false);
        auto& rnd = engine::Random::Global();
        const engine::Vec3 d = direction + rnd.InsideUnitSphere();
        const int n = rnd.RangeInclusive(5, 11);
        // For direction (0,0,1), no random part and n = 5 the velocity is (0,10,5). The upward 10
        // is added after the scaling, so it does not depend on n.
        rb->SetVelocity(d * static_cast<float>(n) + engine::Vec3(0, 10, 0));
        rb->AddTorque(rnd.InsideUnitSphere() * 100.f, engine::physics::ForceMode::VelocityChange);
    }
    co_await engine::WaitForSeconds(2.f);
    engine::tween::Scale(GetTransform(), engine::Vec3(0.f), 0.2f);
    // As long as the shrink tween, so the object is switched off only when it has reached zero
    // size.
    co_await engine::WaitForSeconds(0.2f);
    GetGameObject().SetActive(false);
    // Comes last because it also ends this routine, along with a volley that may still be waiting.
    StopAllRoutines();
}

// --- lifecycle ----------------------------------------------------------------------------------

void WeaponGun::OnCloned(const engine::CloneMap& map) {
    AbstractWeaponController::OnCloned(map);
    map.Remap(_gunComponents._skin);
    map.Remap(_gunComponents._shootPoint);
    map.Remap(_gunComponents._muzzleFx);
    // Targets, relay and camera point belong to the source. The clone finds its own relay in
    // SetUpWeapon and makes its own camera point when the fight starts.
    _aimingTarget.Reset();
    _shootingTarget.Reset();
    _animationEventController.Reset();
    _playerAimTarget.Reset();
    // The clone has not subscribed to anything, so it must not try to remove the source's token
    // later.
    _shotSubscribed = false;
    _isSetUp = false;
}

void WeaponGun::OnDestroy() {
    if (_shotSubscribed)
        if (auto* relay = _animationEventController.Get()) relay->OnShoot.Remove(_shotToken);
    _shotSubscribed = false;
    // The camera point was created by this gun as an object of its own, so the gun also has to
    // destroy it.
    if (auto* aim = _playerAimTarget.Get()) engine::Destroy(aim);
    AbstractWeaponController::OnDestroy();
}

}  // namespace OrvanGames
