/*
 * Fires the sounds and visuals of an attack: a hit effect at the target, a flying projectile, a
 * thrown object or a steady laser beam. The shooters share a base that holds the target and the
 * character whose scale the spawned effects take on. Spawned objects come from the object pool and
 * go back to it after a delay, so each firing has to set their pose and scale anew. The laser
 * differs in that it redraws its beam on every update instead of spawning anything.
 */
#include "objects/effects/EffectShooters.h"

#include "data/sound/SoundAndVibration.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "objects/weapons/SuperHero.h"

namespace Zentrip::Effects {

using engine::Vec3;
using OrvanGames::SoundAndVibration;

// --- base ---------------------------------------------------------------------------------

void EffectShooterBase::RegisterSignals() {
    engine::anim::MethodRegistry::Register<EffectShooterBase>("FireProjectile", &EffectShooterBase::FireProjectile);
}

void EffectShooterBase::Awake() {
    // A character set beforehand wins; otherwise the hero among the parents is taken. With
    // neither, CharacterScale falls back to 1.
    if (!characterTransform)
        if (auto* hero = GetComponentInParent<OrvanGames::SuperHero>(true)) characterTransform.Reset(&hero->GetGameObject());
}

// The first argument is ignored. A null target clears the current one, which sends a laser back to
// raycasting.
void EffectShooterBase::SetTargetPos(engine::Transform*, engine::Transform* tarPos) {
    targetPos.Reset(tarPos ? tarPos->GetGameObject() : nullptr);
}

engine::Transform* EffectShooterBase::Target() const {
    auto* go = targetPos.Get();
    return go ? &go->GetTransform() : nullptr;
}

Vec3 EffectShooterBase::CharacterScale() const {
    auto* c = characterTransform.Get();
    return c ? c->GetTransform().LocalScale() : Vec3(1.f);
}

void EffectShooterBase::FireProjectile() {
    // Without clips the shot is silent; the overrides that call this still go on to their visuals.
    if (clips.empty()) return;
    const auto& clip = clips[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(clips.size())))];
    if (auto c = engine::audio::AudioClip::Load(clip)) SoundAndVibration::Instance().PlaySound(c, 1.f, 0.f);
}

void EffectShooterBase::OnCloned(const engine::CloneMap& map) {
    map.Remap(targetPos);
    map.Remap(characterTransform);
}

// --- hit effect at the enemy ------------------------------------------------------------------

void EnemyTakeEffectShooter::FireProjectile() {
    EffectShooterBase::FireProjectile();
    if (effectPrefab.empty()) {
        engine::Log::Error(GetGameObject().Name() + " Effect Prefab is null");
        return;
    }
    auto* target = Target();
    if (!target) {
        engine::Log::Error(GetGameObject().Name() + " Target Pos is null");
        return;
    }
    // Quat takes w first, so (1, 0, 0, 0) means no rotation.
    auto* fx = engine::ObjectPool::Spawn(effectPrefab, target->Position(), engine::Quat(1, 0, 0, 0));
    if (!fx) return;
    fx->GetTransform().SetLocalScale(CharacterScale());
    fx->SetActive(true);
    SoundAndVibration::Instance().Vibrate(engine::platform::HapticPattern::LightImpact);
    // The return is delayed, so the effect has 2 s to play.
    engine::ObjectPool::Return(fx, 2.f);
}

// --- projectile -----------------------------------------------------------------------------------

void ProjectileShooter::FireProjectile() {
    EffectShooterBase::FireProjectile();
    auto* target = Target();
    if (!target) {
        engine::Log::Error(GetGameObject().Name() + " Target Pos is null");
        return;
    }
    if (projectileParticle.empty()) {
        engine::Log::Error(GetGameObject().Name() + " Projectile Prefab is null");
        return;
    }
    auto& self = GetTransform();
    const Vec3 aim = target->Position();
    // A target at the shooter's own position gives no direction to look in, so the rotation is
    // then kept. The turn comes before the spawn because the projectile takes over this rotation.
    if (glm::length(aim - self.Position()) > 0.00001f) self.LookAt(aim);
    auto* p = engine::ObjectPool::Spawn(projectileParticle, self.Position(), self.Rotation());
    if (!p) return;
    p->SetActive(true);
    auto& pt = p->GetTransform();
    if (glm::length(aim - pt.Position()) > 0.00001f) pt.LookAt(aim);
    pt.SetLocalScale(CharacterScale());
    engine::ObjectPool::Return(p, 2.f);

    // The callback runs `duration` seconds later, when any of the three may be gone, so it holds
    // handles and looks each one up again.
    engine::Handle<engine::GameObject> projectile(p);
    engine::Handle<engine::GameObject> targetGo(target->GetGameObject());
    engine::Handle<ProjectileShooter> shooter(this);
    // The flight goes to the point aimed at when firing and does not follow a moving target.
    engine::tween::Move(pt, aim, duration).OnComplete([projectile, targetGo, shooter] {
        auto* me = shooter.Get();
        auto* proj = projectile.Get();
        if (me && !me->impactParticle.empty()) {
            auto* t = targetGo.Get();
            // The impact appears where the target is on arrival, which may differ from the aimed
            // point. If the target is gone, the projectile's place serves instead.
            const Vec3 at = t ? t->GetTransform().Position() : (proj ? proj->GetTransform().Position() : Vec3(0.f));
            if (auto* impact = engine::ObjectPool::Spawn(me->impactParticle, at, engine::Quat(1, 0, 0, 0))) {
                impact->SetActive(true);
                impact->GetTransform().SetLocalScale(me->CharacterScale());
                SoundAndVibration::Instance().Vibrate(engine::platform::HapticPattern::LightImpact);
                engine::ObjectPool::Return(impact, 3.5f);
            }
        }
        // The 2 s return set at firing may already have run, so the projectile is stopped and
        // returned again only while it is still out of the pool.
        if (!proj || !engine::ObjectPool::IsSpawned(proj)) return;
        if (auto* ps = proj->GetComponent<engine::render::ParticleSystem>()) ps->Stop();
        engine::ObjectPool::Return(proj, 3.5f);
    });
    if (rotate) {
        const float r = engine::Random::Global().Range(180.f, 360.f);
        engine::tween::Rotate(pt, {0, r, 0}, duration, engine::tween::RotateMode::Fast);
    }
}

// --- thrown object ----------------------------------------------------------------------------------

void ThrowingYoyoEffect::FireProjectile() {
    EffectShooterBase::FireProjectile();
    auto* target = Target();
    if (!target) {
        engine::Log::Error(GetGameObject().Name() + " Target Pos is null");
        return;
    }
    if (objectThrowPrefab.empty()) {
        engine::Log::Error(GetGameObject().Name() + " Throw Prefab is null");
        return;
    }
    auto* o = engine::ObjectPool::Spawn(objectThrowPrefab, GetTransform().Position(), engine::Quat(1, 0, 0, 0));
    if (!o) return;
    o->GetTransform().SetLocalScale(CharacterScale());
    engine::tween::Move(o->GetTransform(), target->Position(), 0.5f).OnComplete([] {
        SoundAndVibration::Instance().Vibrate(engine::platform::HapticPattern::MediumImpact);
    });
    // The same 0.5 s as the flight, so the object leaves on arrival; change both together.
    engine::ObjectPool::Return(o, 0.5f);
}

// --- laser ---------------------------------------------------------------------------------------------

void LaserShooter::Awake() {
    EffectShooterBase::Awake();
    _laser.Reset(GetComponent<engine::render::LineRenderer>());
    // Cleared first so that a second run does not list the systems twice.
    _effects.clear();
    for (auto* ps : GetGameObject().GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        // The hit effect's own systems belong to _hit.
        if (auto* h = hitEffect.Get(); h && ps->GetTransform().IsChildOf(&h->GetTransform())) continue;
        _effects.emplace_back(ps);
    }
    _hit.clear();
    if (auto* h = hitEffect.Get())
        for (auto* ps : h->GetComponentsInChildren<engine::render::ParticleSystem>(true)) _hit.emplace_back(ps);
}

// Sets the hit effect slightly in front of the hit point, facing back along the beam. With the
// origin at z 0, the hit at z 10 and an offset of 0.5, it sits at z 9.5 and looks towards z 9. If
// origin and hit coincide there is no direction, so it sits on the hit and keeps its rotation.
void LaserShooter::PlaceHitEffect(const Vec3& origin) {
    auto* hp = hitPoint.Get();
    auto* fx = hitEffect.Get();
    if (!hp || !fx) return;
    const Vec3 at = hp->GetTransform().Position();
    const Vec3 back = origin - at;
    const float len = glm::length(back);
    const Vec3 d = len > 0.00001f ? back / len : Vec3(0.f);
    fx->GetTransform().SetPosition(at + d * _hitOffset);
    if (len > 0.00001f) fx->GetTransform().LookAt(at + d);
}

void LaserShooter::Update() {
    auto* laser = _laser.Get();
    auto* hp = hitPoint.Get();
    if (!laser || !hp) return;
    const Vec3 origin = GetTransform().Position();
    if (auto* target = Target()) {
        // PlaceHitEffect reads the hit point, so that has to be moved first. A set target skips
        // the raycast, and _maxLength does not limit the beam.
        hp->GetTransform().SetPosition(target->Position());
        PlaceHitEffect(origin);
    } else {
        const Vec3 forward = GetTransform().Forward();
        engine::physics::RaycastHit hit;
        if (engine::physics::Physics::Raycast(origin, forward, hit, _maxLength, layerMask)) {
            hp->GetTransform().SetPosition(hit.point);
            PlaceHitEffect(origin);
            for (auto& h : _effects)
                if (auto* ps = h.Get(); ps && !ps->IsPlaying()) ps->Play();
        } else {
            // With nothing hit, the beam ends at its full length and the hit effect stays where it
            // was.
            hp->GetTransform().SetPosition(origin + forward * _maxLength);
            for (auto& h : _hit)
                if (auto* ps = h.Get(); ps && ps->IsPlaying()) ps->Stop();
        }
    }
    laser->useWorldSpace = true;
    // Both ends are world positions, and index 1 needs at least two points to exist.
    if (laser->PositionCount() < 2) laser->SetPositionCount(2);
    laser->SetPosition(0, origin);
    laser->SetPosition(1, hp->GetTransform().Position());
}

void LaserShooter::OnCloned(const engine::CloneMap& map) {
    EffectShooterBase::OnCloned(map);
    map.Remap(hitPoint);
    map.Remap(hitEffect);
    // These belong to the source object and are collected again in Awake; until then Update
    // returns early because _laser is empty.
    _laser.Reset();
    _effects.clear();
    _hit.clear();
}

}  // namespace Zentrip::Effects
