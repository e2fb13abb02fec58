/*
 * Runs one contestant from spawning to death. SetUpStickman() creates the body and the egg, and
 * StartCollect() lets the body play. PrepareForFightPhase(), UnBoxContainer() and
 * SendStickmanToArea() then lead through the hatching to the arena, where StartFight() hands
 * control to the weapon; the weapon's death starts the final routine. Tween and unbox callbacks
 * link the stages, so each one checks again that body, egg or weapon still exists. _isActive and
 * _controlsWeapon record whether the brain plays and what it steers.
 */
#include "stickmen/brain/AbstractStickmanLogicController.h"

#include "engine/anim/Animator.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/IBrickContainer.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
namespace tw = engine::tween;

// Copies the configuration alone. Body, egg, weapon, name tag and event tokens are left out, so a
// copied brain does not destroy another's tag or unregister another's listener.
AbstractStickmanLogicController::AbstractStickmanLogicController(const AbstractStickmanLogicController& other)
    : engine::Component(other),
      _collectConfig(other._collectConfig),
      _fightConfig(other._fightConfig),
      _dieConfig(other._dieConfig),
      _nameTagPrefab(other._nameTagPrefab),
      _flyToAreaFx(other._flyToAreaFx) {}

// --- set-up ---------------------------------------------------------------------

void AbstractStickmanLogicController::SetUpStickman(std::shared_ptr<const SO_StickmanData> stickmanData,
                                                    std::shared_ptr<const SO_ColorData> colorData,
                                                    std::shared_ptr<const SO_ThemeData> themeData, bool isPlayer) {
    // Stored before anything is spawned, because the body's set-up calls IsPlayer() on this brain
    // while this method is still running.
    _isPlayer = isPlayer;
    _stickmanData = std::move(stickmanData);
    _colorData = std::move(colorData);
    Transform& self = GetTransform();

    // A missing part is logged and skipped, not fatal: without a character the egg is still
    // spawned, and later stages test for whichever is absent.
    if (!_stickmanData || _stickmanData->GetStickmanPrefab().empty()) {
        engine::Log::Error("Brain " + GetGameObject().Name() + ": no character to spawn");
    } else if (GameObject* go = engine::Resources::Instantiate(_stickmanData->GetStickmanPrefab(), &self)) {
        go->GetTransform().SetPositionAndRotation(self.Position() + kBodyOffset, self.Rotation());
        _character.Reset(go->GetComponent<StickmanController>());
        if (!_character) engine::Log::Error("Brain " + GetGameObject().Name() + ": '" +
                                            _stickmanData->GetStickmanPrefab() + "' has no stickman body");
    }

    const IBrainWorld* world = IBrainWorld::Current();
    if (!themeData || themeData->GetContainerPrefab().empty()) {
        engine::Log::Error("Brain " + GetGameObject().Name() + ": no egg to spawn");
    } else if (GameObject* eggGo = engine::Resources::Instantiate(themeData->GetContainerPrefab(), &self)) {
        if (world) _container = world->EggOf(*eggGo);
        if (!_container) engine::Log::Error("Brain " + GetGameObject().Name() + ": '" +
                                            themeData->GetContainerPrefab() + "' has no egg");
    }

    if (_character) {
        // Lines the body up with the brain, whatever rotation it had after spawning.
        _character->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        _character->SetUpStickmanController(this);
    }
    if (_container) _container->SetUpContaienr(this);

    // Drops the weapon of an earlier round, so ControllingItem() returns the body again.
    _fightWeapon.reset();
    _controlsWeapon = false;
    _isActive = false;

    if (_character) Tint(_character->GetGameObject());
    if (_container && _container->EggComponent()) Tint(_container->EggComponent()->GetGameObject());
}

void AbstractStickmanLogicController::Tint(GameObject& model) const {
    // Without colour data or a current world the model simply keeps its own colours.
    if (_colorData)
        if (const IBrainWorld* world = IBrainWorld::Current()) world->Paint(model, *_colorData);
}

// --- name tag ---------------------------------------------------------------------

Vec3 AbstractStickmanLogicController::NameTagOffset(float weaponScaleX, bool hasWeapon) {
    // The tag floats 3 above the hip and 1 behind, and rises with the weapon's size: a weapon
    // scaled by 2 puts it at height 5.
    Vec3 offset(0, 3, -1);
    if (hasWeapon) offset += Vec3(0, 1, 0) * weaponScaleX;
    return offset;
}

void AbstractStickmanLogicController::SetUpName() {
    if (_nameTagPrefab.empty()) return;
    // A level started again in the same scene gets a fresh tag, not a second one.
    if (_name) engine::Destroy(_name.Get());
    GameObject* tag = engine::Resources::Instantiate(_nameTagPrefab);
    if (!tag) {
        engine::Log::Warning("Brain " + GetGameObject().Name() + ": no name tag '" + _nameTagPrefab + "'");
        return;
    }
    _name.Reset(tag);
    Transform& t = tag->GetTransform();
    // The crown is taken to be the tag's second child. A tag with fewer children has no crown, and
    // the crown event then does nothing.
    _crown.Reset(t.ChildCount() > 1 ? &t.GetChild(1)->Owner() : nullptr);
    t.SetLocalScale(Vec3(0.f));
    // Owned by the brain, so a reload mid-tween leaves nothing running.
    tw::Scale(t, 1.f, 0.2f).SetOwner(this);
    // Places the tag at once, so it does not start growing wherever the prefab was created.
    LateUpdate();
}

void AbstractStickmanLogicController::SetNameText(const std::string& text) {
    if (!_name) return;
    for (auto* label : _name->GetComponentsInChildren<engine::render::TextMesh>(true)) label->text = text;
}

void AbstractStickmanLogicController::LateUpdate() {
    // Without a body or a hip the tag stays at its last position.
    if (!_name || !_character) return;
    Transform* hip = _character->Hip();
    if (!hip) return;
    float scaleX = 0;
    const bool hasWeapon = _fightWeapon && _fightWeapon->WeaponComponent();
    if (hasWeapon) scaleX = _fightWeapon->WeaponComponent()->GetTransform().LocalScale().x;
    _name->GetTransform().SetPosition(hip->Position() + NameTagOffset(scaleX, hasWeapon));
}

// --- events ---------------------------------------------------------------------------

void AbstractStickmanLogicController::OnEnable() {
    _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnGameEvent(e); });
}

void AbstractStickmanLogicController::OnDisable() {
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    // Zero marks the brain as unregistered, so a second disable does not unregister again.
    _busToken = 0;
}

void AbstractStickmanLogicController::OnDestroy() {
    // The tag is a free object of the scene; it goes with its brain.
    if (_name) engine::Destroy(_name.Get());
}

void AbstractStickmanLogicController::OnGameEvent(const GameEvents& e) {
    using T = GameEvents::EventType;
    // No case looks at who raised the event. A TurnOffName raised by one brain therefore hides the
    // tag of any brain that receives it.
    switch (e.eventType) {
        case T::OnLevelStarted: SetUpName(); break;
        case T::OnLevelWin: _isActive = false; break;
        case T::TurnOffName:
            if (_name) _name->SetActive(false);
            break;
        case T::TurnOnName:
            if (_name) _name->SetActive(true);
            break;
        case T::TurnOffCrown:
            if (_crown) _crown->SetActive(false);
            break;
        default: break;
    }
}

// --- collect -------------------------------------------------------------------------

void AbstractStickmanLogicController::StartCollect() {
    _isActive = true;
    if (!_character) return;
    // Starting the collect phase again replaces the listener; otherwise one fall would run several
    // of them.
    if (_bodyDieToken) _character->OnDie.Remove(_bodyDieToken);
    // This answers the body's OnDie, after a failed knock-back or a fall: the position goes back
    // beside the brain, the rotation is left alone.
    _bodyDieToken = _character->OnDie.Add(this, [this] {
        if (_character) _character->GetTransform().SetLocalPosition(kBodyOffset);
    });
}

StickmanController* AbstractStickmanLogicController::Character() const { return _character.Get(); }

IControllable* AbstractStickmanLogicController::ControllingItem() const {
    // Once the weapon is in control there is no falling back to the body; a lost weapon gives
    // null, which callers must expect.
    if (_controlsWeapon) return _fightWeapon && _fightWeapon->WeaponComponent() ? _fightWeapon->Controls() : nullptr;
    return _character.Get();
}

bool AbstractStickmanLogicController::IsStickmanEmptyInventory() const {
    // A missing body or stack counts as empty, so callers need no check of their own.
    return !_character || !_character->Inventory() || _character->Inventory()->GetBrickLeft() == 0;
}

// --- fight phase ---------------------------------------------------------------------

void AbstractStickmanLogicController::PrepareForFightPhase() {
    _isActive = false;
    if (!_character) return;
    StickmanController& body = *_character;
    engine::physics::Rigidbody* rb = body.GetComponent<engine::physics::Rigidbody>();
    if (rb) rb->SetKinematic(true);
    // A knock-back jump may still be running and would drag the body away from the place set
    // below.
    tw::KillTweensOf(body.GetTransform());
    if (_container && _container->EggComponent()) {
        const Transform& egg = _container->EggComponent()->GetTransform();
        // The distance grows with the egg so the body stands clear of it: at scale 2 the offset is
        // 1.5 to the side and -3 in z.
        body.GetTransform().SetPosition(egg.Position() + Vec3(1.5f, 0, -0.5f * egg.LocalScale().x - 2.f));
    }
    if (StickmanInventory* stack = body.Inventory()) {
        // An egg that cannot hold bricks gives null here, and the target is then set to null.
        auto* egg = _container ? dynamic_cast<IBrickContainer*>(_container->EggComponent()) : nullptr;
        stack->SetManualContainerTarget(egg);
        stack->ToggleInventoryCollectBrick(false);
    }
    // Physics returns half a second later. The body is checked again because it may be gone by
    // then.
    Invoke(
        [this] {
            if (!_character) return;
            if (auto* r = _character->GetComponent<engine::physics::Rigidbody>()) r->SetKinematic(false);
        },
        0.5f, true);
}

void AbstractStickmanLogicController::UnBoxContainer() {
    // Raised ahead of the checks, so the tags are hidden even when there is nothing to unbox.
    GameEvents::TriggerGameEvent(GameEvents::EventType::TurnOffName);
    if (!_character || !_container || !_container->EggComponent()) {
        engine::Log::Warning("Brain " + GetGameObject().Name() + ": nothing to unbox");
        return;
    }
    StickmanController& body = *_character;
    if (auto* anim = body.CharacterAnimator()) anim->Play("Jump");
    Transform* skin = body.Skin();
    const Transform& egg = _container->EggComponent()->GetTransform();
    // With no skin there is nothing to tween, so the landing step runs directly and the unboxing
    // still goes ahead.
    if (!skin) {
        OnUnboxJumpLanded();
        return;
    }
    // Turned half round from the egg's own heading; the angle is read once, when the tween starts.
    tw::Rotate(*skin, egg.EulerAngles() + Vec3(0, 180, 0), 0.5f).SetOwner(this);
    tw::Jump(*skin, egg.Position(), 5.f, 1, 0.4f).SetOwner(this).OnComplete([this] { OnUnboxJumpLanded(); });
}

void AbstractStickmanLogicController::OnUnboxJumpLanded() {
    if (!_character || !_container || !_container->EggComponent()) return;
    StickmanController& body = *_character;
    if (auto* anim = body.CharacterAnimator()) anim->Play("Floating");
    Transform& egg = _container->EggComponent()->GetTransform();
    if (Transform* skin = body.Skin()) {
        // Sized before it is parented: for an egg scaled by 2 the skin gets 1.4. Set afterwards,
        // the value would be local to the egg and multiplied by its scale again.
        skin->SetLocalScale(egg.LocalScale() * 0.7f);
        skin->SetParent(&egg, true);
    }
    if (auto* rb = body.GetComponent<engine::physics::Rigidbody>()) rb->SetKinematic(true);
    // Control now waits for the egg; the weapon is fetched only when this callback runs.
    _container->UnboxContainer([this] { OnUnboxCompleted(); });
}

void AbstractStickmanLogicController::OnUnboxCompleted() {
    if (!_character || !_container) return;
    StickmanController& body = *_character;
    if (Transform* skin = body.Skin()) {
        // Moves the skin from the egg back under the body with a zero local pose, so it follows
        // the body again when that is seated on the weapon.
        skin->SetParent(&body.GetTransform(), false);
        skin->SetLocalPosition(Vec3(0.f));
        skin->SetLocalEulerAngles(Vec3(0.f));
    }
    _fightWeapon = _container->GetContainerWeapon();
    if (!_fightWeapon || !_fightWeapon->WeaponComponent()) {
        engine::Log::Error("Brain " + GetGameObject().Name() + ": the egg hatched no fighter");
        // Forgetting a weapon that has no component lets later stages stop at their own checks.
        _fightWeapon.reset();
        return;
    }
    _fightWeapon->SetUpWeapon(_isPlayer, _container->ContainerHP(), _stickmanData);
    // A weapon without this event can still be used, but its death then does not reach the brain
    // through here.
    if (engine::Event<>* died = _fightWeapon->DieEvent()) {
        // In this order: the level still sees the brain active when it hears of the death.
        died->Add(this, [this] { OnDie.Raise(this); });
        died->Add(this, [this] { _isActive = false; });
        died->Add(this, [this] { OnWeaponDied(); });
    }
    FinishUnBoxContainer();
    Tint(_fightWeapon->WeaponComponent()->GetGameObject());
    body.SetupCollider();
}

void AbstractStickmanLogicController::FinishUnBoxContainer() {
    if (!_character || !_fightWeapon) return;
    StickmanController& body = *_character;
    engine::anim::Animator* anim = body.CharacterAnimator();
    if (anim) anim->SetTrigger("Sit");
    if (Transform* seat = _fightWeapon->AimCameraTarget()) {
        body.GetTransform().SetParent(seat, false);
        // Zero local pose puts the body exactly on the seat, and from then on it travels with the
        // weapon.
        body.GetTransform().SetLocalPose(Vec3(0.f), engine::Quat(1, 0, 0, 0));
    }
    if (anim && anim->GetTransform().Parent()) {
        Transform* root = anim->GetTransform().Parent();
        // Remembered because the root is later detached from the body; Puppet() and EndDeath()
        // then reach it through this handle.
        _characterRoot.Reset(&root->Owner());
        // Tilts the rider's view downward: a level forward of (0, 0, 1) becomes (0, -0.7, 1),
        // about 35 degrees below the horizon.
        const Vec3 forward = _fightWeapon->WeaponComponent()->GetTransform().Forward() + Vec3(0, -0.7f, 0);
        root->SetRotation(engine::math::LookRotation(glm::normalize(forward)));
    }
    body.GetGameObject().SetActive(false);
    if (auto* puppet = Puppet()) {
        puppet->ApplySettings(_fightConfig);
        // The puppet stays off during the flight to the arena; Co_SetUpRagdoll() turns it on after
        // the landing.
        puppet->SetMode(engine::anim::PuppetMode::Disabled);
    }
}

engine::anim::RagdollPuppet* AbstractStickmanLogicController::Puppet() const {
    // Before the rider is seated no root is remembered, so the animator's parent is used in its
    // place.
    if (_characterRoot) return _characterRoot->GetComponentInChildren<engine::anim::RagdollPuppet>(true);
    if (!_character || !_character->CharacterAnimator()) return nullptr;
    Transform* root = _character->CharacterAnimator()->GetTransform().Parent();
    return root ? root->Owner().GetComponentInChildren<engine::anim::RagdollPuppet>(true) : nullptr;
}

// --- the arena -------------------------------------------------------------------------

void AbstractStickmanLogicController::SendStickmanToArea(const Vec3& position) {
    if (!_fightWeapon || !_fightWeapon->WeaponComponent()) {
        engine::Log::Warning("Brain " + GetGameObject().Name() + ": no fighter to send to the arena");
        return;
    }
    engine::Component& weapon = *_fightWeapon->WeaponComponent();
    // Interpolation is off while the tween moves the weapon, so the two do not both place it;
    // OnArenaLanded() turns it on again.
    if (auto* rb = _fightWeapon->Rigid()) rb->SetInterpolation(engine::physics::RigidbodyInterpolation::None);
    GameEvents::TriggerGameEvent(GameEvents::EventType::TurnOnName);
    GameEvents::TriggerGameEvent(GameEvents::EventType::TurnOffCrown);

    if (!_flyToAreaFx.empty()) {
        // The effect is a child of the weapon and trails along with it; _flyFx keeps hold of it
        // until the landing.
        if (GameObject* fx = engine::ObjectPool::Spawn(_flyToAreaFx, weapon.GetTransform().Position(),
                                                             weapon.GetTransform().Rotation(), &weapon.GetTransform())) {
            fx->GetTransform().SetLocalPosition({0, 1, 0});
            if (auto* ps = fx->GetComponent<engine::render::ParticleSystem>()) {
                if (_colorData) ps->startColor = _colorData->GetMainMaterial().MainColor();
                ps->Play();
            }
            _flyFx.Reset(fx);
        }
    }
    if (auto* anim = _fightWeapon->GetAnimator()) anim->SetBool("Jumping", true);
    // A single hop 20 high lasting 2.2 s. The brain owns the tween, and the rest of the arrival
    // hangs on its completion.
    tw::Jump(weapon.GetTransform(), position, 20.f, 1, 2.2f).SetOwner(this).OnComplete([this] { OnArenaLanded(); });
}

void AbstractStickmanLogicController::OnArenaLanded() {
    if (!_fightWeapon || !_fightWeapon->WeaponComponent()) return;
    if (auto* anim = _fightWeapon->GetAnimator()) anim->SetBool("Jumping", false);
    SetUpRagdollPhysics();
    if (auto* rb = _fightWeapon->Rigid()) rb->SetInterpolation(engine::physics::RigidbodyInterpolation::Interpolate);
    _fightWeapon->OnSentToArea();
    if (_flyFx) {
        if (auto* ps = _flyFx->GetComponent<engine::render::ParticleSystem>()) ps->Stop();
        engine::ObjectPool::Return(_flyFx.Get(), 1.f);
        // Cleared so that another landing cannot return the same effect to the pool twice.
        _flyFx.Reset(nullptr);
    }
}

void AbstractStickmanLogicController::SetUpRagdollPhysics() { StartRoutine(Co_SetUpRagdoll()); }

engine::Routine AbstractStickmanLogicController::Co_SetUpRagdoll() {
    // A handle, not a raw pointer, because the puppet may be destroyed during the waits below.
    engine::Handle<engine::anim::RagdollPuppet> puppet(Puppet());
    co_await engine::WaitForSeconds(0.5f);
    if (puppet) puppet->SetMode(engine::anim::PuppetMode::Active);
    // Lets one physics step pass with the puppet active before the hip is pinned and the fight
    // settings are applied again.
    co_await engine::WaitForFixedUpdate();
    if (puppet) {
        // RagdollFlight moves the root only while the hip is not kinematic, so this keeps the
        // rider in its seat until death.
        puppet->Hip().SetKinematic(true);
        puppet->ApplySettings(_fightConfig);
    }
}

void AbstractStickmanLogicController::StartFight() {
    // Switches ControllingItem() to the weapon even if there is none; steering then gets null
    // instead of the seated body.
    _controlsWeapon = true;
    _isActive = true;
    if (_fightWeapon && _fightWeapon->WeaponComponent()) _fightWeapon->SetWeaponReadyToFight();
}

// --- death ------------------------------------------------------------------------------

void AbstractStickmanLogicController::OnWeaponDied() { StartRoutine(Co_Die()); }

engine::Vec3 AbstractStickmanLogicController::RandomSpinAxis() {
    return engine::Random::Global().InsideUnitSphere();
}

engine::Routine AbstractStickmanLogicController::Co_Die() {
    if (auto* puppet = Puppet()) {
        puppet->ApplySettings(_dieConfig);
        // Cuts the rider loose from the weapon's hierarchy, so it can fly on its own.
        puppet->DetachCharacterRoot();
        // Releasing the hip is what allows RagdollFlight to move the root; the velocity set in
        // StartDeathSpin() would have no effect on it otherwise.
        puppet->Hip().SetKinematic(false);
    }
    co_await engine::WaitForSeconds(0.1f);
    StartDeathSpin();
    // The flight is shown for 3 s, so the rider is hidden about 3.1 s after the weapon died.
    co_await engine::WaitForSeconds(3.f);
    EndDeath();
}

void AbstractStickmanLogicController::StartDeathSpin() {
    // Looked up afresh, since the puppet may have gone during the wait.
    auto* puppet = Puppet();
    if (!puppet) return;
    Vec3 weaponVelocity(0.f);
    if (_fightWeapon && _fightWeapon->WeaponComponent())
        if (auto* rb = _fightWeapon->Rigid()) weaponVelocity = rb->Velocity();
    // A weapon moving at (3, 0, 0) throws the rider at (6, 40, 0). Under RagdollFlight's default
    // gravity the climb lasts about 4 s, so the rider is still rising when EndDeath() hides it.
    puppet->Hip().SetVelocity(weaponVelocity * 2.f + Vec3(0, 40, 0));
    Vec3 axis = RandomSpinAxis();
    // A random point very close to the centre has no usable direction; zero means no added spin,
    // where normalising could give invalid numbers.
    axis = glm::length(axis) < 0.00001f ? Vec3(0.f) : glm::normalize(axis);
    // 200 is far above RagdollFlight's default cap of 7 radians per second, so the draw decides
    // the axis and the cap decides the speed.
    puppet->Hip().AddAngularVelocityChange(axis * 200.f);
}

void AbstractStickmanLogicController::EndDeath() {
    // Root and tag are switched off, not destroyed; the tag object itself goes in OnDestroy() or
    // when SetUpName() replaces it.
    if (_characterRoot) _characterRoot->SetActive(false);
    if (_name) _name->SetActive(false);
}

}  // namespace OrvanGames
