#pragma once
// The fighters' shared parts, the dinosaur, the guns and the superhero as object templates.
namespace OrvanGames {

inline constexpr const char* kDinosaurTemplate = "Prefabs/Weapons/Weapon_Dinosaur";
/// The range trigger (a sphere of radius 0.5 before scaling) with its ring.
inline constexpr const char* kRangeDetectorTemplate = "Prefabs/Weapons/RangeDetector";
inline constexpr const char* kMeatTemplate = "Prefabs/Weapons/Meat";

inline constexpr const char* kPistolTemplate = "Prefabs/Weapons/Weapon_Pistol";
inline constexpr const char* kRifleTemplate = "Prefabs/Weapons/Weapon_Rifle";
inline constexpr const char* kFlameThrowerTemplate = "Prefabs/Weapons/Weapon_FlameThrower";
inline constexpr const char* kGrenadeLauncherTemplate = "Prefabs/Weapons/Weapon_GrenadeLauncher";
inline constexpr const char* kSuperheroTemplate = "Prefabs/Weapons/Weapon_Superhero";
// Pooled shots and hits of the guns and the hero.
inline constexpr const char* kPistolBullet = "Prefabs/Weapons/Bullet_Pistol";
inline constexpr const char* kRifleBullet = "Prefabs/Weapons/Bullet_Rifle";
inline constexpr const char* kFlameBullet = "Prefabs/Weapons/Bullet_Flame";
inline constexpr const char* kGrenadeBullet = "Prefabs/Weapons/Bullet_Grenade";
inline constexpr const char* kBulletHit = "Prefabs/Weapons/Hit_Bullet";
inline constexpr const char* kFlameHit = "Prefabs/Weapons/Hit_Flame";
inline constexpr const char* kGrenadeHit = "Prefabs/Weapons/Hit_Grenade";
inline constexpr const char* kHeroSparkHit = "Prefabs/Weapons/Hero_SparkHit";
inline constexpr const char* kHeroImpact = "Prefabs/Weapons/Hero_Impact";
inline constexpr const char* kHeroDisc = "Prefabs/Weapons/Hero_Disc";
inline constexpr const char* kHeroEnergyBall = "Prefabs/Weapons/Hero_EnergyBall";

void RegisterWeaponTemplates();
/// The guns, the superhero and their pooled shots; also makes clip events and timeline signals reach them.
void RegisterGunTemplates();

}  // namespace OrvanGames
