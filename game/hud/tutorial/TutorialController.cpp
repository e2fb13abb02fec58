/*
 * Drives the control hints from game events and pointer input. OnMMEvent decides which hints may
 * run, Update shows the drag hand after idle time, and LateUpdate moves the collect arrows while
 * that phase is on. The fight hint is a routine: BeginFightHint picks and slows a rival,
 * EndFightHintCamera restores it, and EndFightHint gives the drag hand back. The paths share
 * `_isDragTomoveTutorialAllowed`, which must be false while the fight hint runs, or Update would
 * bring the hand up over it.
 */
#include "hud/tutorial/TutorialController.h"

#include <algorithm>
#include <numeric>

#include "data/save/UserProgressManager.h"
#include "engine/core/EventBus.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UITweens.h"
#include "level/gameplay/GameplayController.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace OrvanGames {

namespace {

LevelController* Level() {
    GameplayController* g = GameplayController::Instance();
    return g ? g->GetLevelController() : nullptr;
}

// Returns null as soon as a link is missing: no brain, no fight weapon or no component. Callers
// use that as the test for a stickman that can fight.
engine::Component* WeaponOf(const AbstractStickmanLogicController* brain) {
    IBrainWeapon* w = brain ? brain->FightWeapon() : nullptr;
    return w ? w->WeaponComponent() : nullptr;
}

void FadeIn(engine::ui::Graphic* g) {
    if (!g) return;
    g->GetGameObject().SetActive(true);
    // A fade still running on this graphic would keep writing its alpha and fight with the new
    // one, so it is ended before the reset to 0.
    engine::tween::KillTweensOf(g);
    g->SetAlpha(0.f);
    engine::ui::DoFade(*g, 1.f, 0.25f);
}

}  // namespace

int TutorialController::SavedLevel() { return UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex(); }

bool TutorialController::IsHandShown() const { return _dragToMoveHand && _dragToMoveHand->ActiveSelf(); }

std::vector<std::size_t> TutorialController::NearestFirst(const engine::Vec3& from,
                                                          const std::vector<engine::Vec3>& positions) {
    // Sorts indices instead of positions, so the caller can look up a parallel list with the
    // result. Distances of 5, 2 and 5 give the order 1, 0, 2: the tie keeps its input order. No
    // positions give an empty order.
    std::vector<std::size_t> order(positions.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(positions[a], from) < glm::distance(positions[b], from);
    });
    return order;
}

void TutorialController::Start() { HideHand(); }

void TutorialController::OnEnable() {
    // A token of 0 means not registered. The check keeps a repeated enable from registering twice,
    // which would handle each event twice.
    if (!_busToken)
        _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
}

void TutorialController::OnDisable() {
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    _busToken = 0;
}

void TutorialController::ShowHand() {
    if (!_dragToMoveHand) return;
    // A fresh trail: the hand starts its gesture again rather than dragging the last one along.
    if (_trail) {
        _trail->SetActive(false);
        _trail->SetActive(true);
    }
    _dragToMoveHand->SetActive(true);
    ++_handShown;
}

void TutorialController::HideHand() {
    if (_dragToMoveHand) _dragToMoveHand->SetActive(false);
}

void TutorialController::Update() {
    if (engine::input::Input::PointerHeld()) {
        _isUserControlling = true;
        // The idle time counts from the last frame with a touch, so holding the pointer keeps the
        // hand away however long the drag lasts.
        _dragToMoveTimer = 0.f;
        HideHand();
    } else {
        _isUserControlling = false;
    }
    // While the hint is forbidden the timer stands still and the hand is hidden every frame,
    // whoever switched it on.
    if (!_isDragTomoveTutorialAllowed) {
        HideHand();
        return;
    }
    _dragToMoveTimer += engine::Time::DeltaTime();
    if (_dragToMoveTimer > _idleTimeBeforeShowTutorial) {
        // Starting over makes the hand replay its gesture with a fresh trail after each further
        // idle period, by default about every 5 seconds.
        _dragToMoveTimer = 0.f;
        ShowHand();
    }
}

void TutorialController::OnMMEvent(const GameEvents& e) {
    using T = GameEvents::EventType;
    switch (e.eventType) {
        case T::OnCollectStarted:
            _isDragTomoveTutorialAllowed = true;
            ShowHand();
            SetUpCollectArrows();
            break;
        case T::OnFightStarted:
            _isDragTomoveTutorialAllowed = false;
            HideHand();
            HideArrows();
            // Hiding the arrows is not enough: with this flag still on, the next LateUpdate could
            // switch the direction arrow on again.
            _isCollectPhaseTutorialOn = false;
            break;
        case T::OnFightCombatStarted:
            if (SavedLevel() == 1) {
                // Forbid first: a hint that cannot run gives the hand back at once.
                _isDragTomoveTutorialAllowed = false;
                HideHand();
                StartRoutine(Co_FightTutorial());
            } else {
                _isDragTomoveTutorialAllowed = true;
            }
            break;
        case T::OnLevelWin:
            _isDragTomoveTutorialAllowed = false;
            HideHand();
            break;
        default:
            break;
    }
}

void TutorialController::SetUpCollectArrows() {
    if (SavedLevel() > 1) return;
    LevelController* level = Level();
    _playerBrain = level ? level->GetPlayerBrain() : nullptr;
    if (!_playerBrain) return;
    _isCollectPhaseTutorialOn = true;
    // An empty path or an unknown template yields null, and the level then runs without that
    // arrow.
    auto make = [](const std::string& path) -> engine::GameObject* {
        return !path.empty() && engine::Resources::HasTemplate(path) ? engine::Resources::Instantiate(path) : nullptr;
    };
    // Arrows from an earlier collect phase are destroyed before their handles are overwritten,
    // since nothing here could reach them afterwards.
    if (auto* old = _directionArrow.Get()) engine::Destroy(old);
    if (auto* old = _chestArrow.Get()) engine::Destroy(old);
    _directionArrow = make(_directionArrowPrefab);
    _chestArrow = make(_chestArrowPrefab);
}

void TutorialController::HideArrows() {
    if (auto* a = _directionArrow.Get()) a->SetActive(false);
    if (auto* a = _chestArrow.Get()) a->SetActive(false);
}

void TutorialController::LateUpdate() {
    if (_isCollectPhaseTutorialOn) UpdateArrows();
}

void TutorialController::UpdateArrows() {
    AbstractStickmanLogicController* brain = _playerBrain.Get();
    StickmanController* body = brain ? brain->Character() : nullptr;
    IBrainEgg* egg = brain ? brain->Container() : nullptr;
    engine::Component* eggComponent = egg ? egg->EggComponent() : nullptr;
    // The body or the egg can be missing in the middle of the phase; both positions are needed
    // below, so the arrows are hidden for this frame.
    if (!body || !eggComponent) {
        HideArrows();
        return;
    }
    const engine::Vec3 bodyPos = body->GetTransform().Position();
    engine::Transform& eggT = eggComponent->GetTransform();
    const engine::Vec3 eggPos = eggT.Position();
    if (auto* arrow = _directionArrow.Get()) {
        // With the default of 3 the arrow shows from a distance of exactly 3 upwards and
        // disappears once the player is nearer to the egg.
        if (glm::distance(bodyPos, eggPos) >= _minDistanceBWCharacterAndChest) {
            arrow->SetActive(true);
            const engine::Vec3 at{bodyPos.x, 0.1f, bodyPos.z};
            arrow->GetTransform().SetPosition(at);
            engine::Vec3 dir = eggPos - at;
            // Normalizing a vector of almost no length would give unusable numbers. It becomes
            // zero instead, and the arrow then keeps its last rotation.
            dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : engine::Vec3(0.f);
            if (glm::length(dir) > 0.f) arrow->GetTransform().SetRotation(engine::math::LookRotation(dir));
        } else {
            arrow->SetActive(false);
        }
    }
    // The height comes from the egg's vertical scale and not from its position: a scale of 1.5
    // puts the arrow at y = 3.5.
    if (auto* arrow = _chestArrow.Get())
        arrow->GetTransform().SetPosition({eggPos.x, eggT.LocalScale().y + 2.f, eggPos.z});
}

// Returns false before anything has been changed when the level, the player's weapon or a rival's
// weapon is missing, so the caller has no camera or speed to restore.
bool TutorialController::BeginFightHint() {
    LevelController* level = Level();
    AbstractStickmanLogicController* player = level ? level->GetPlayerBrain() : nullptr;
    engine::Component* playerWeapon = WeaponOf(player);
    if (!level || !playerWeapon) return false;
    std::vector<AbstractStickmanLogicController*> rivals;
    std::vector<engine::Vec3> positions;
    for (auto* b : level->GetOtherAvailableStickman(player))
        if (engine::Component* w = WeaponOf(b)) {
            // Both lists grow together, so an index from NearestFirst names the same rival in
            // each. Rivals without a weapon enter neither.
            rivals.push_back(b);
            positions.push_back(w->GetTransform().Position());
        }
    // Without a rival fighter there is nothing to point at; the hand simply comes back.
    if (rivals.empty()) return false;
    auto* target = WeaponOf(rivals[NearestFirst(playerWeapon->GetTransform().Position(), positions)[0]]);
    // Kept as a handle because the rival may be destroyed during the seconds the hint waits.
    _target = target;
    if (auto* w = dynamic_cast<AbstractWeaponController*>(target)) {
        // The speed must be read before it is lowered, as EndFightHintCamera puts this value back.
        _targetSpeed = w->MaxSpeed();
        w->SetMaxSpeed(kTargetSlowSpeed);
    }
    if (auto* cam = GameplayCameraSystem::Instance()) cam->ToggleTutorialCam(true, &target->GetTransform());
    _fightHintRunning = true;
    FadeIn(_shootTutorialText.Get());
    return true;
}

void TutorialController::EndFightHintCamera() {
    // May be null by now. The tutorial camera is still switched off, and the cast of a null
    // pointer simply skips the speed.
    engine::Component* target = _target.Get();
    if (auto* cam = GameplayCameraSystem::Instance()) cam->ToggleTutorialCam(false, target ? &target->GetTransform() : nullptr);
    if (auto* w = dynamic_cast<AbstractWeaponController*>(target)) w->SetMaxSpeed(_targetSpeed);
    if (_targetIcon) _targetIcon->GetGameObject().SetActive(false);
}

bool TutorialController::PlayerFighterMoved() const {
    // Everything is looked up anew on each call, because the routine polls this while level,
    // player and weapon may go away.
    LevelController* level = Level();
    AbstractStickmanLogicController* player = level ? level->GetPlayerBrain() : nullptr;
    IBrainWeapon* w = player ? player->FightWeapon() : nullptr;
    engine::physics::Rigidbody* rb = w ? w->Rigid() : nullptr;
    // A fighter that is gone cannot move any more: the hint ends rather than waiting for ever.
    if (!rb) return true;
    return glm::length(rb->Velocity()) >= kPlayerMovedSpeed;
}

void TutorialController::EndFightHint() {
    // Reached whether the hint ran or could not start, so the drag hand is allowed again in both
    // cases.
    _fightHintRunning = false;
    _isDragTomoveTutorialAllowed = true;
    if (_shootTutorialText) _shootTutorialText->GetGameObject().SetActive(false);
}

engine::Routine TutorialController::Co_FightTutorial() {
    if (!BeginFightHint()) {
        EndFightHint();
        co_return;
    }
    // With the default time the target icon comes in at 0.5 s, and camera and rival speed return
    // to normal at 3.5 s. The shoot text stays until the player's fighter moves.
    co_await engine::WaitForSeconds(0.5f);
    FadeIn(_targetIcon.Get());
    co_await engine::WaitForSeconds(_fightTutorialTime);
    EndFightHintCamera();
    // A fighter already moving at 0.5 or faster ends the hint without entering the wait.
    if (!PlayerFighterMoved()) co_await engine::WaitUntil([this] { return PlayerFighterMoved(); });
    EndFightHint();
}

}  // namespace OrvanGames
