#pragma once
// The fighter kind that fights hand to hand with a scripted attack: it turns
// toward its nearest rival, starts an attack every cooldown, waits until it
// faces the rival, plays its attack timeline (whose signals fire the effect
// shooters), and when the timeline ends decides the kill by the rule of
// combat. It dances when the player wins.
#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Routine.h"
#include "engine/render/VirtualCamera.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace Zentrip::Effects {
class EffectShooterBase;
}

namespace OrvanGames {

class SuperHero : public AbstractWeaponController {
public:
    static constexpr const char* ANIM_PARAM_MOVE_SPEED = "MoveSpeed";
    static const int MoveSpeed;
    /// The facing wait gives up after this long, so a rival that keeps moving cannot hold the attack.
    static constexpr float kFaceTimeout = 1.5f;
    static constexpr float kFaceAngle = 20.f;

    /// One costume of the hero with its own attack: the template holds several, set-up picks one.
    struct HeroLook {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::anim::TimelinePlayer> director;
        std::vector<engine::Handle<Zentrip::Effects::EffectShooterBase>> shooters;
    };

    engine::Handle<engine::anim::TimelinePlayer> attackDirector;
    float _cooldownTime = 0.2f;
    float _speedIncrease = 1.f;
    std::vector<engine::Handle<Zentrip::Effects::EffectShooterBase>> effectShooters;
    std::vector<engine::Handle<engine::GameObject>> activeOnSentToArea;
    /// Declared for designers; nothing reads it.
    std::vector<std::string> soundClips;
    float playSpeed = 1.f;
    std::vector<HeroLook> _looks;

    void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) override;
    void Move(const engine::Vec3& direction) override;
    void MoveRotate(const engine::Vec3& direction) override;
    void GetHit() override;
    void Attack() override;
    void Die(const engine::Vec3& direction) override;
    void OnShootableObjectEnter(AbstractWeaponController* fighter) override;
    void OnShootableObjectExit(AbstractWeaponController* fighter) override;

    void GetClosetEnemy();
    void OnSentToArea();
    void OnCharacterWin();
    /// Wears look `index` (out of range keeps the current one): only it shows, its timeline and shooters attack.
    void ChooseLook(int index);
    int LookIndex() const { return _lookIndex; }

    AbstractWeaponController* AimingTarget() const { return aimingTarget.Get(); }
    AbstractWeaponController* AttackingTarget() const { return attackingTarget.Get(); }
    float AttackTimer() const { return _attackTimer; }
    bool IsAttackRunning() const { return _coAttack.IsRunning(); }
    /// Attacks whose timeline was played.
    int TimelinesPlayed() const { return _timelinesPlayed; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine CoAttack();
    void BeginAttack();
    bool FacesTarget() const;
    void PlayTimeline();
    void FinishStrike();
    void EndAttack();
    void AutoAim();
    void AutoLookAt();

    engine::Handle<AbstractWeaponController> aimingTarget;
    engine::Handle<AbstractWeaponController> attackingTarget;
    engine::Handle<engine::render::CameraImpulseSource> _impulse;
    float _attackTimer = 0;
    engine::RoutineHandle _coAttack;
    int _lookIndex = -1;
    int _timelinesPlayed = 0;
    // The attack under way: when its facing wait began, and how long its timeline runs.
    double _faceStart = 0;
    float _timelineLength = 0;
    bool _won = false;
};

}  // namespace OrvanGames
