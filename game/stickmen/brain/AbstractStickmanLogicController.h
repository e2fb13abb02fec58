#pragma once
// The brain of one contestant (the player or a bot). It spawns and owns the
// contestant's stickman body and egg, drives them through the level's phases
// as the level calls it, takes over the fighter the egg hatches, turns the
// stickman into a flying ragdoll when that fighter dies, and owns the
// floating name tag with its crown. Whatever it steers is an IControllable:
// the body in the collect phase, the fighter from the fight start on.
#include <memory>
#include <string>

#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/assets/SO_ThemeData.h"
#include "data/events/GameEvents.h"
#include "engine/anim/RagdollPuppet.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "stickmen/brain/IBrainParts.h"
#include "stickmen/brain/IControllable.h"
#include "stickmen/brain/IStickmanBrain.h"

namespace OrvanGames {

class StickmanController;

class AbstractStickmanLogicController : public engine::Component, public IStickmanBrain {
public:
    AbstractStickmanLogicController() = default;
    AbstractStickmanLogicController(const AbstractStickmanLogicController& other);

    /// Raised when the brain's fighter dies, before the brain goes inactive.
    engine::Event<AbstractStickmanLogicController*> OnDie;

    // Designer-set (the brain template fills them).
    /// Declared for designers; nothing applies it.
    engine::anim::RagdollSettings _collectConfig;
    /// The puppet while riding and fighting, and while dying.
    engine::anim::RagdollSettings _fightConfig{1.f, 1.f, 0.f};
    engine::anim::RagdollSettings _dieConfig{0.f, 0.f, 1.f};
    /// Template of the floating name tag (a text below it, the crown as child 1).
    std::string _nameTagPrefab;
    /// Pooled particle template played during the jump to the arena.
    std::string _flyToAreaFx;

    // --- the level's calls, in the order of a level ------------------------
    virtual void SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                               std::shared_ptr<const SO_ColorData> colorData,
                               std::shared_ptr<const SO_ThemeData> themeData, bool isPlayer);
    virtual void StartCollect();
    virtual void PrepareForFightPhase();
    virtual void UnBoxContainer();
    /// The fighter jumps to `position` in the arena, then the ragdoll is set up.
    void SendStickmanToArea(const engine::Vec3& position);
    /// The ragdoll set-up without the jump.
    void SetUpRagdollPhysics();
    virtual void StartFight();

    // --- queries ----------------------------------------------------------------
    /// The body's stack holds no brick (true without a body).
    bool IsStickmanEmptyInventory() const;
    bool IsAvailableForAction() const { return _isActive; }
    void ToggleControllable(bool canControl) { _isActive = canControl; }
    /// The level states write it directly as well.
    void SetActive(bool isActive) { _isActive = isActive; }
    bool IsActive() const { return _isActive; }

    std::shared_ptr<const SO_StickmanData> StickmanData() const { return _stickmanData; }
    StickmanController* Character() const;
    IBrainEgg* Container() const { return _container.get(); }
    IBrainWeapon* FightWeapon() const { return _fightWeapon.get(); }
    /// What the brain steers now: the body, then the fighter; nullptr when that is gone.
    IControllable* ControllingItem() const;
    engine::GameObject* NameTag() const { return _name.Get(); }

    // IStickmanBrain
    engine::Component& BrainComponent() override { return *this; }
    bool IsPlayer() const override { return _isPlayer; }
    std::shared_ptr<const SO_ColorData> ColorData() const override { return _colorData; }
    engine::GameObject* Crown() const override { return _crown.Get(); }

    // Engine hooks.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Where the name tag stands over the hip: 3 up and 1 back, plus 1 up per unit of the fighter's scale.
    static engine::Vec3 NameTagOffset(float weaponScaleX, bool hasWeapon);
    /// Where the body stands beside its brain (local to the brain).
    static constexpr engine::Vec3 kBodyOffset{2.f, 0.f, -0.5f};

protected:
    virtual void OnGameEvent(const GameEvents& e);
    /// Makes the name tag (on OnLevelStarted); the brains write its text.
    virtual void SetUpName();
    /// Seats the stickman on its fighter once the unbox is over.
    virtual void FinishUnBoxContainer();

    /// Writes `text` into the name tag's text.
    void SetNameText(const std::string& text);
    /// The ragdoll puppet under the animator's parent (the character root).
    engine::anim::RagdollPuppet* Puppet() const;
    /// A uniform unit direction (tests pin the death spin).
    virtual engine::Vec3 RandomSpinAxis();

    std::shared_ptr<const SO_StickmanData> _stickmanData;
    std::shared_ptr<const SO_ColorData> _colorData;
    bool _isActive = false;
    engine::Handle<StickmanController> _character;
    std::unique_ptr<IBrainEgg> _container;
    std::unique_ptr<IBrainWeapon> _fightWeapon;
    bool _isPlayer = false;
    engine::Handle<engine::GameObject> _name;
    engine::Handle<engine::GameObject> _crown;

private:
    void OnUnboxJumpLanded();
    void OnUnboxCompleted();
    void OnWeaponDied();
    void OnArenaLanded();
    void Tint(engine::GameObject& model) const;
    engine::Routine Co_SetUpRagdoll();
    engine::Routine Co_Die();
    void StartDeathSpin();
    void EndDeath();

    bool _controlsWeapon = false;
    engine::EventToken _busToken = 0;
    engine::EventToken _bodyDieToken = 0;
    engine::Handle<engine::GameObject> _flyFx;
    engine::Handle<engine::GameObject> _characterRoot;  // the animator's parent, kept once it is detached
};

}  // namespace OrvanGames
