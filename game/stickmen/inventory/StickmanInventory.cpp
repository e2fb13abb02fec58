/*
 * Keeps the carried bricks in _bricksInInventory with the top of the stack at the back. Bricks
 * enter through PickUpBrick, whether a trigger found them or SpawnOneBrick made them; they leave
 * through TryPutBrickIntoContainer, DropAllBrick or a negative AddBrickManually. The list changes
 * at once and listeners hear the new count, while the visible flight runs on in tweens. Those
 * tweens can outlast the brick, the egg or this component, so their callbacks capture handles and
 * test them first. Feeding is paced by Update, which idles until OnCollectStarted arrives on the
 * event bus.
 */
#include "stickmen/inventory/StickmanInventory.h"

#include <algorithm>
#include <cstdlib>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/GameConsts.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "stickmen/body/IStickmanLevel.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {
namespace {

void PlayCollect() {
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_collect, 1.f);
}

}  // namespace

void StickmanInventory::SetUp() {
    if (!_collider) _collider.Reset(GetComponent<engine::physics::SphereCollider>());
    // The shared parameters replace the values set on the component, so this has to come before
    // the collider takes its radius.
    if (auto p = SO_GameGlobalParameters::Instance()) {
        _pickUpRadius = p->GetStickmanCollectRadius();
        _dropBrickRadius = p->GetStickmanDropRadius();
        _buildContainerInterval = p->GetFeedContainerTimeInterval();
        _brickTravelSpeed = p->GetBrickCollectFlySpeed();
    } else {
        engine::Log::Error("StickmanInventory: no global parameters; the stack keeps its own values");
    }
    if (auto* c = _collider.Get()) c->SetRadius(_pickUpRadius);
    _stickmanController.Reset(GetComponentInParent<StickmanController>(true));
    _currentPitch = _startPitch;
}

void StickmanInventory::OnEnable() {
    _gameEventsToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnGameEvent(e); });
}

void StickmanInventory::OnDisable() {
    // A token of 0 means not registered, so disabling without a live registration does nothing.
    if (_gameEventsToken) engine::EventBus::Unregister<GameEvents>(_gameEventsToken);
    _gameEventsToken = 0;
}

void StickmanInventory::OnGameEvent(const GameEvents& e) {
    // Nothing in this class sets the flag back to false, so feeding stays enabled through later
    // phases.
    if (e.eventType == GameEvents::EventType::OnCollectStarted) _isGameStarted = true;
}

StickmanController* StickmanInventory::Body() {
    if (!_stickmanController) _stickmanController.Reset(GetComponentInParent<StickmanController>(true));
    return _stickmanController.Get();
}

bool StickmanInventory::IsOwnContainer(const IBrickContainer& container) {
    StickmanController* body = Body();
    if (!body) return false;
    const std::string id = body->GetStickmanID();
    // A body without a contestant has no egg; an egg without one is nobody's.
    return !id.empty() && container.GetStickmanContainerID() == id;
}

void StickmanInventory::OnTriggerEnter(engine::physics::Collider& other) {
    const int layer = other.GetGameObject().Layer();
    // _canCollectItem gates bricks only. With collecting switched off the egg below is still
    // noted, and the bricks already carried can still be fed.
    if (_canCollectItem && layer == GameConsts::BRICK_lAYER)
        if (auto* brick = other.GetComponent<IStackBrick>()) TryToGetBrick(*brick);
    // Only the own egg is noted: a rival's egg must not replace it, nor leaving one clear it.
    if (layer == GameConsts::CONTAINER_LAYER)
        if (auto* egg = other.GetComponentInParent<IBrickContainer>(); egg && IsOwnContainer(*egg))
            _targetContainer.Reset(egg);
}

void StickmanInventory::OnTriggerExit(engine::physics::Collider& other) {
    // A target set through SetManualContainerTarget has to survive the stickman walking out of the
    // egg's trigger, so exits are ignored while it is forced.
    if (_forcePutBricksIntoContainer || other.GetGameObject().Layer() != GameConsts::CONTAINER_LAYER) return;
    if (auto* egg = other.GetComponentInParent<IBrickContainer>(); egg && _targetContainer == egg)
        _targetContainer.Reset();
}

void StickmanInventory::TryToGetBrick(IStackBrick& brickController) {
    // Readiness keeps a brick with one owner: PickUpBrick clears it straight away, so a second
    // stack touching a carried brick gets nothing.
    if (!Body() || !brickController.IsReadyToPick()) return;
    PickUpBrick(brickController, false);
}

void StickmanInventory::PickUpBrick(IStackBrick& brick, bool immediately) {
    StickmanController* body = Body();
    engine::GameObject* holder = _brickHolder.Get();
    if (!holder) holder = &GetGameObject();
    brick.SetBrickReadyToPick(false);
    brick.PickUpBrick();
    engine::Transform& bt = brick.GetTransform();
    bt.SetParent(&holder->GetTransform(), true);
    _bricksInInventory.emplace_back(&brick);
    // The brick is already in the list here, so the first one sits one spacing above the holder.
    // With a spacing of 0.3 the third brick rests at 0.9.
    const float y = _bricksDistance * static_cast<float>(_bricksInInventory.size());
    // A tween left from an earlier drop would keep moving the brick and fight the flight into the
    // stack.
    engine::tween::KillTweensOf(bt);

    const bool isPlayer = body && body->IsPlayer();
    engine::Color mainColor = engine::Color::White(), darkColor = engine::Color::White();
    IStickmanBrain* brain = body ? body->Brain() : nullptr;
    auto colors = brain ? brain->ColorData() : nullptr;
    if (colors) {
        mainColor = colors->GetMainMaterial().MainColor();
        darkColor = colors->GetDarkMaterial().MainColor();
    }

    engine::Handle<IStackBrick> handle(&brick);
    engine::Handle<StickmanInventory> self(this);
    // Spawned bricks appear in their slot at zero scale and grow in 0.1 s; bricks from the map fly
    // there instead.
    if (immediately) {
        bt.SetLocalPosition({0, y, 0});
        bt.SetLocalRotation(engine::Quat(1, 0, 0, 0));
        bt.SetLocalScale(engine::Vec3(0.f));
        engine::tween::Scale(bt, 1.f, 0.1f).OnComplete([self] {
            if (self) self->PlayThrottledPickUpSound();
        });
        if (colors) brick.UpdateBrickColor(mainColor, darkColor);
        brick.PlayBrickCollectedVfx(mainColor, isPlayer);
    } else {
        // The flight is timed from where the brick is to its slot on the stack.
        const engine::Vec3 slot = holder->GetTransform().TransformPoint({0, y, 0});
        // At speed 10 a brick 4 units away takes (4 + 1) / 10 = 0.5 s. One already at its slot
        // would take 0.1 s and is raised to the 0.2 s minimum.
        const float duration = std::max((glm::length(bt.Position() - slot) + 1.f) / _brickTravelSpeed, 0.2f);
        engine::tween::LocalMoveX(bt, 0, duration).SetEase(engine::tween::Ease::InBack);
        engine::tween::LocalMoveZ(bt, 0, duration).SetEase(engine::tween::Ease::InBack);
        engine::tween::LocalMoveY(bt, y, duration).SetEase(engine::tween::Ease::OutBack);
        if (colors) brick.UpdateBrickColor(mainColor, darkColor);
        // The turn lasts as long as the three moves, so its completion serves as the moment of
        // arrival for the effect and the sound.
        engine::tween::LocalRotate(bt, engine::Vec3(0.f), duration, engine::tween::RotateMode::FastBeyond360)
            .SetEase(engine::tween::Ease::InCubic)
            .OnComplete([handle, mainColor, isPlayer] {
                if (!handle) return;
                handle->PlayBrickCollectedVfx(mainColor, isPlayer);
                if (isPlayer) PlayCollect();
            });
    }
    OnNumberOfBrickUpdate.Raise(GetBrickLeft());
}

void StickmanInventory::PlayThrottledPickUpSound() {
    StickmanController* body = Body();
    // Bricks that finish within 0.1 s of the last sound stay silent. The timer starts at exactly
    // 0.1 and advances only in Update, so nothing is played before the collect phase has begun.
    if (!body || !body->IsPlayer() || _brickSoundTimer <= 0.1f) return;
    _brickSoundTimer = 0;
    PlayCollect();
}

void StickmanInventory::Update() {
    if (!_isGameStarted) return;
    const float dt = engine::Time::DeltaTime();
    // Despite its name this counts up, from the last brick fed.
    _buildContainerCountDown += dt;
    if (_buildContainerCountDown >= _buildContainerInterval) {
        // The flag stays set while there is no egg or no brick, so a stickman who arrives after a
        // pause feeds the first brick without waiting out another interval.
        _isReadyToBuildContainer = true;
        TryPutBrickIntoContainer(_targetContainer.Get());
    }
    // Half a second without feeding ends the run of rising notes, and the next run starts low
    // again.
    if (_buildContainerCountDown > 0.5f) _currentPitch = _startPitch;
    _brickSoundTimer += dt;
}

void StickmanInventory::TryPutBrickIntoContainer(IBrickContainer* container) {
    if (!container || !_isReadyToBuildContainer || _bricksInInventory.empty()) return;
    if (!IsOwnContainer(*container)) return;
    // The interval runs from launch, not landing. At 0.1 s per brick and 0.4 s per jump, several
    // bricks are in the air together.
    _buildContainerCountDown = 0;
    _isReadyToBuildContainer = false;
    engine::Handle<IStackBrick> brick = _bricksInInventory.back();
    _bricksInInventory.pop_back();
    // Announced before the handle is tested, because an entry whose brick is gone has left the
    // stack as well and used up this turn.
    OnNumberOfBrickUpdate.Raise(GetBrickLeft());
    if (!brick) return;

    engine::Transform& bt = brick->GetTransform();
    bt.SetParent(nullptr, true);
    engine::tween::KillTweensOf(bt);
    const engine::Vec3 eggPos = container->GetTransform().Position();
    // The jump height grows with the drop to the egg: a brick at y 3 over an egg at y 1 gets 3 - 1
    // + 2 = 4.
    const float power = bt.Position().y - eggPos.y + 2.f;
    engine::Handle<IBrickContainer> egg(container);
    engine::Handle<StickmanInventory> self(this);
    engine::tween::Jump(bt, eggPos, power, 1, 0.4f).OnComplete([egg, brick, self] {
        // The egg grows on landing, even if the brick object has vanished during the jump.
        if (egg) egg->IncreaseContainerSize();
        if (!brick) return;
        brick->GetTransform().SetLocalScale(engine::Vec3(0.f));
        brick->UseBrick();
        StickmanInventory* inv = self.Get();
        if (inv && inv->Body() && inv->Body()->IsPlayer()) {
            // Raised before playing: from 0.5 in steps of 0.05 the first landing sounds at 0.55,
            // and about thirty in a row reach the cap of 2.
            inv->_currentPitch = std::clamp(inv->_currentPitch + inv->_pitchIncrease, inv->_startPitch, inv->_maxPitch);
            if (auto sounds = SO_GameSoundData::Instance())
                SO_GameSoundData::PlaySoundWithPitchIncrease(sounds->_collect, inv->_currentPitch);
        }
    });
}

void StickmanInventory::DropAllBrick() {
    // Drawn once per drop and shared by its bricks, so fall time depends only on height: power 2.7
    // with k at 9 gives 0.3 s.
    const float k = static_cast<float>(engine::Random::Global().RangeInclusive(8, 9));
    const IStickmanLevel& level = IStickmanLevel::Current();
    const engine::Vec3 stack = GetTransform().Position();
    struct Drop {
        engine::Handle<IStackBrick> brick;
        engine::Vec3 target;
        float power, fall;
    };
    std::vector<Drop> drops;
    for (auto& h : _bricksInInventory) {
        IStackBrick* brick = h.Get();
        // Only live bricks enter drops, which is why the second loop uses the handle without
        // testing it. The targets are all worked out first because the shared delay needs the last
        // entry.
        if (!brick) continue;
        brick->GetTransform().SetParent(nullptr, true);
        const engine::Vec3 u = engine::Random::Global().InsideUnitSphere();
        // Only x and z of the random point are used, so the spread is horizontal; the level then
        // moves the point to a place on its navigation mesh.
        const engine::Vec3 target = level.GetClosetNavMeshPos(
            {stack.x + u.x * _dropBrickRadius, stack.y + 0.5f, stack.z + u.z * _dropBrickRadius});
        const float power = brick->GetTransform().Position().y - target.y + engine::Random::Global().Range(0.5f, 2.f);
        // A landing spot above the brick would give a negative time: it lands at once instead.
        drops.push_back({h, target, power, std::max(power / k, 0.f)});
    }
    // Every brick of one drop becomes pickable after the last brick's fall, plus a moment.
    const float delay = drops.empty() ? 0.f : drops.back().fall + 0.1f;
    for (auto& d : drops) {
        IStackBrick* brick = d.brick.Get();
        engine::Transform& bt = brick->GetTransform();
        engine::tween::KillTweensOf(bt);
        engine::tween::Jump(bt, d.target, d.power, 1, d.fall);
        const float yaw = static_cast<float>(engine::Random::Global().RangeInclusive(0, 359));
        engine::Handle<IStackBrick> handle = d.brick;
        // The delay starts when this brick's own turn ends. With a fall of 0.3 s here and 0.4 s
        // for the last brick, it becomes pickable after 0.3 + 0.5 = 0.8 s.
        engine::tween::Rotate(bt, {0, yaw, 0}, d.fall, engine::tween::RotateMode::FastBeyond360).OnComplete([handle, delay] {
            if (IStackBrick* b = handle.Get())
                b->Invoke([handle] {
                    if (handle) handle->SetBrickReadyToPick(true);
                }, delay);
        });
        brick->ResetBrickColor();
    }
    _bricksInInventory.clear();
    OnNumberOfBrickUpdate.Raise(0);
}

void StickmanInventory::AddBrickManually(int amount) {
    if (amount > 0) {
        StartRoutine(Co_AddBricks(amount));
    } else if (amount < 0) {
        // From the top down to index 1: the bottom brick is never taken.
        const int count = GetBrickLeft();
        // With 5 bricks and an amount of -7, n is min(7, 4) = 4: indices 4 to 1 go and one brick
        // stays. With one brick or none, n is 0 and nothing is announced.
        const int n = std::min(-amount, std::max(count - 1, 0));
        if (n == 0) return;
        // Queued from the top so the stack visibly shrinks downwards. The handles must be copied
        // before resize discards them.
        for (int i = count - 1; i >= count - n; --i) _bricksToRemove.push_back(_bricksInInventory[i]);
        _bricksInInventory.resize(count - n);
        // The count follows removals too, so the camera zoom matches the stack.
        OnNumberOfBrickUpdate.Raise(GetBrickLeft());
        StartRoutine(Co_RemoveBricks());
    }
}

void StickmanInventory::SpawnOneBrick() {
    engine::GameObject* holder = _brickHolder.Get();
    if (!holder) holder = &GetGameObject();
    const std::string path = IStickmanLevel::Current().GetLevelBrickPrefab();
    engine::Transform& ht = holder->GetTransform();
    engine::GameObject* obj = engine::ObjectPool::Spawn(path, ht.Position(), ht.Rotation(), &ht);
    if (!obj) return;  // logged by the pool
    auto* brick = obj->GetComponent<IStackBrick>();
    if (!brick) {
        engine::Log::Error("StickmanInventory: template '" + path + "' has no brick on its root");
        // The object was spawned under the holder, so without this return it would stay attached
        // there as a stray child.
        engine::ObjectPool::Return(obj);
        return;
    }
    engine::Handle<engine::GameObject> pooled(obj);
    // UseBrick only reports that the brick is spent; this handler is what gives a spawned brick
    // back to the pool. Setting replaces the old handler, so a reused brick does not return itself
    // twice.
    brick->SetOnBrickUsed([pooled] {
        if (pooled) engine::ObjectPool::Return(pooled.Get());
    });
    PickUpBrick(*brick, true);
}

engine::Routine StickmanInventory::Co_AddBricks(int amount) {
    for (int i = 0; i < amount; ++i) {
        SpawnOneBrick();
        // One brick per frame spreads the spawning out, and the count rises by one each time
        // instead of jumping by the full amount.
        co_await engine::NextFrame();
    }
}

void StickmanInventory::ShrinkAndUse(IStackBrick& brick) {
    engine::Transform& bt = brick.GetTransform();
    // A brick removed soon after it was spawned may still be growing, and that tween would work
    // against the shrinking.
    engine::tween::KillTweensOf(bt);
    engine::Handle<IStackBrick> handle(&brick);
    engine::tween::Scale(bt, 0.f, 0.1f).OnComplete([handle] {
        if (handle) handle->UseBrick();
    });
}

engine::Routine StickmanInventory::Co_RemoveBricks() {
    while (!_bricksToRemove.empty()) {
        engine::Handle<IStackBrick> next = _bricksToRemove.front();
        // Taken off the queue before the wait, because a second removal call starts another
        // routine on the same queue. Each then takes different bricks, and the queue empties
        // faster.
        _bricksToRemove.erase(_bricksToRemove.begin());
        if (IStackBrick* b = next.Get()) ShrinkAndUse(*b);
        co_await engine::NextFrame();
    }
}

void StickmanInventory::SetManualContainerTarget(IBrickContainer* targetContainer) {
    _targetContainer.Reset(targetContainer);
    // Passing null both clears the target and gives control back to the egg triggers.
    _forcePutBricksIntoContainer = targetContainer != nullptr;
}

void StickmanInventory::SetInventoryCollectSizeIncrease(float multiplyAmount) {
    engine::physics::SphereCollider* c = _collider.Get();
    if (!c) return;
    // Scaled from the base radius and not the current one, so repeated calls do not compound: 2
    // times 1.5 is 3 however often it is asked for. Zero or a negative amount brings the base
    // radius back.
    const float target = multiplyAmount > 0 ? _pickUpRadius * multiplyAmount : _pickUpRadius;
    engine::Handle<engine::physics::SphereCollider> col(c);
    engine::tween::To(
        c, [col] { return col ? col->Radius() : 0.f; },
        [col](float r) {
            if (col) col->SetRadius(r);
        },
        target, 0.2f);
}

void StickmanInventory::OnCloned(const engine::CloneMap& map) {
    // The handles must lead to the copy's own holder, collider and body, or the copy would stack
    // its bricks on the original.
    map.Remap(_brickHolder);
    map.Remap(_collider);
    map.Remap(_stickmanController);
}

}  // namespace OrvanGames
