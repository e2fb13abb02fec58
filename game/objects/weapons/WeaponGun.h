#pragma once
// The fighter kind that shoots (pistol, rifle, flamethrower, grenade
// launcher), held by a stickman. It turns toward its nearest rival in range,
// fires timed volleys, and decides each kill itself shortly after the first
// shot of a volley, by the angle to the target and the rule of combat. Its
// bullets only show the shot.
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Effects.h"
#include "objects/weapons/AbstractWeaponController.h"

namespace OrvanGames {

class AnimationEventController;

class WeaponGun : public AbstractWeaponController {
public:
    enum class GunType { Gun = 0, FlameThrower = 1, Rifle = 2, Grenade = 3 };

    struct GunStats {
        /// Bullet template (pooled).
        std::string _bulletPrefab;
        GunType _gunType = GunType::Gun;
        float _timeBetweenShoot = 1.f;
        /// 0 or less: the whole volley leaves at one shot event.
        float _timeBetweenBullets = 0.f;
        int _bulletsPerShoot = 1;
        float _spreadValue = 0.f;
        float _recoil = 0.1f;
    };

    struct GunComponents {
        engine::Handle<engine::GameObject> _skin;
        engine::Handle<engine::GameObject> _shootPoint;
        engine::Handle<engine::render::ParticleSystem> _muzzleFx;
    };

    /// A volley gives up waiting for its first shot event after this long
    /// past its last "Shoot" trigger, so a clip without the event cannot stall the gun.
    static constexpr float kShotEventTimeout = 1.f;
    /// The kill check's cone, in degrees either side of the gun's forward.
    static constexpr float kKillAngle = 20.f;

    GunStats _gunStats;
    GunComponents _gunComponents;

    void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) override;
    void SetWeaponReadyToFight() override;
    void MoveRotate(const engine::Vec3& direction) override;
    void GetHit() override;
    void Die(const engine::Vec3& direction) override;
    void OnShootableObjectEnter(AbstractWeaponController* fighter) override;
    void OnShootableObjectExit(AbstractWeaponController* fighter) override;

    void Shoot();
    void SetLookTarget();
    void KillAimingTarget(const engine::Vec3& direction);
    void PlaySoundOnShoot();

    AbstractWeaponController* AimingTarget() const { return _aimingTarget.Get(); }
    AbstractWeaponController* ShootingTarget() const { return _shootingTarget.Get(); }
    AnimationEventController* EventController() const { return _animationEventController.Get(); }
    bool IsShooting() const { return _isShooting; }
    float ShootCountDown() const { return _shootCountDown; }
    engine::GameObject* PlayerAimTarget() const { return _playerAimTarget.Get(); }
    /// Kill checks made so far (one per volley with a target).
    int KillChecks() const { return _killChecks; }

    /// Angle in degrees between two directions on the ground plane; 0 when either is degenerate.
    static float FlatAngle(const engine::Vec3& a, const engine::Vec3& b);

    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    engine::Routine Co_ShootBullet();
    engine::Routine Co_DoDieBehavior(engine::Vec3 direction);
    void OnShotEvent();
    void AutoAim();
    void AutoLookAt();
    void KillCheck();
    void EndVolley();
    engine::Vec3 FacingDirection() const;

    engine::Handle<AbstractWeaponController> _aimingTarget;
    engine::Handle<AbstractWeaponController> _shootingTarget;
    engine::Handle<AnimationEventController> _animationEventController;
    engine::Handle<engine::GameObject> _playerAimTarget;
    float _shootCountDown = 0;
    bool _isShooting = false;
    // The volley under way: whether its first shot event came, and its subscription.
    bool _shotFired = false;
    engine::EventToken _shotToken = 0;
    bool _shotSubscribed = false;
    double _volleyWaitStart = 0;
    bool _isSetUp = false;
    int _killChecks = 0;
};

}  // namespace OrvanGames
