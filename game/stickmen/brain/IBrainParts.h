#pragma once
// What a brain needs of the level objects it drives, which are built above the
// stickmen (the egg, the fighter it hatches, the gameplay camera and the team
// paint): small views the objects library implements and installs, so the
// stickmen never depend on it. Without an installed world the brain still runs
// its own steps and skips what needs an object it cannot reach.
#include <functional>
#include <memory>

#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_StickmanData.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "stickmen/brain/IControllable.h"

namespace engine {
class Component;
class GameObject;
namespace physics { class Rigidbody; }
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine

namespace OrvanGames {

class IStickmanBrain;
class StickmanController;

/// The fighter an egg hatched, as its brain drives it.
class IBrainWeapon {
public:
    virtual ~IBrainWeapon() = default;
    /// The fighter component itself; its object is the fighter's root.
    virtual engine::Component* WeaponComponent() const = 0;
    virtual IControllable* Controls() = 0;
    virtual void SetUpWeapon(bool isPlayer, int hp, std::shared_ptr<const SO_StickmanData> stickmanData) = 0;
    virtual void SetWeaponReadyToFight() = 0;
    virtual void ToggleRangeDetectorVisibility(bool visible) = 0;
    /// Raised once, when the fighter dies.
    virtual engine::Event<>* DieEvent() = 0;
    /// The seat the stickman rides on.
    virtual engine::Transform* AimCameraTarget() const = 0;
    virtual engine::physics::Rigidbody* Rigid() const = 0;
    virtual engine::anim::Animator* GetAnimator() const = 0;
    virtual int HP() const = 0;
    /// Landed in the arena (a superhero strikes a pose; the others do nothing).
    virtual void OnSentToArea() = 0;
};

/// A contestant's egg, as its brain uses it.
class IBrainEgg {
public:
    virtual ~IBrainEgg() = default;
    virtual engine::Component* EggComponent() const = 0;
    virtual void SetUpContaienr(IStickmanBrain* brain) = 0;
    /// Runs the egg's unbox routine; `onCompleted` once the fighter exists.
    virtual void UnboxContainer(std::function<void()> onCompleted) = 0;
    virtual int ContainerHP() const = 0;
    /// The fighter the unbox created; nullptr before (the view is owned by the caller).
    virtual std::unique_ptr<IBrainWeapon> GetContainerWeapon() const = 0;
};

/// The objects the brains reach, installed by the objects library.
class IBrainWorld {
public:
    virtual ~IBrainWorld() = default;
    /// The egg on `root` (or below it); nullptr when there is none.
    virtual std::unique_ptr<IBrainEgg> EggOf(engine::GameObject& root) const = 0;
    /// Paints every team-colour part of `model` with `color`'s main and dark materials.
    virtual void Paint(engine::GameObject& model, const SO_ColorData& color) const = 0;
    // The gameplay camera, when the scene has one.
    virtual void SetUpCameraCollect(StickmanController& body) const = 0;
    virtual void SetUpCameraFight(engine::Transform* fighter, int hitPoints) const = 0;
    virtual void DoHitTargetSlomoEffect(const engine::Vec3& position) const = 0;

    /// The installed world; nullptr when none is.
    static const IBrainWorld* Current();
    /// Installs `world` (nullptr removes it). The installer keeps it alive.
    static void SetCurrent(const IBrainWorld* world);
};

}  // namespace OrvanGames
