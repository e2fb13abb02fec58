#pragma once
// The stack of bricks a stickman carries on its back. A sphere trigger picks
// up map bricks, which fly into the stack; in its own egg's trigger (or, after
// the collect phase, always) the stack feeds its top brick into the egg at a
// fixed interval; a knock-down scatters the whole stack. Every change of the
// count is announced (the gameplay camera zooms with it).
#include <vector>

#include "data/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "stickmen/inventory/IBrickContainer.h"
#include "stickmen/inventory/IStackBrick.h"

namespace OrvanGames {

class StickmanController;

class StickmanInventory : public engine::Component {
public:
    float _pickUpRadius = 2;
    float _buildContainerInterval = 0.1f;
    /// The anchor of the stack; carried bricks are its children.
    engine::Handle<engine::GameObject> _brickHolder;
    float _bricksDistance = 0.3f;
    float _brickTravelSpeed = 10;
    float _dropBrickRadius = 5;
    engine::Handle<engine::physics::SphereCollider> _collider;
    float _startPitch = 0.5f;
    float _pitchIncrease = 0.05f;
    float _maxPitch = 2;

    /// The new count after every pick-up, fed brick, drop and removal.
    engine::Event<int> OnNumberOfBrickUpdate;

    void SetUp();
    int GetBrickLeft() const { return static_cast<int>(_bricksInInventory.size()); }
    void TryToGetBrick(IStackBrick& brickController);
    void DropAllBrick();
    void TryPutBrickIntoContainer(IBrickContainer* container);
    void AddBrickManually(int amount);
    void SetManualContainerTarget(IBrickContainer* targetContainer);
    void ToggleInventoryCollectBrick(bool isOn) { _canCollectItem = isOn; }
    void SetInventoryCollectSizeIncrease(float multiplyAmount);
    /// The carried bricks, bottom first (entries are empty once a brick is gone).
    const std::vector<engine::Handle<IStackBrick>>& BricksInInventory() const { return _bricksInInventory; }

    bool IsGameStarted() const { return _isGameStarted; }
    bool CanCollectItem() const { return _canCollectItem; }
    IBrickContainer* TargetContainer() const { return _targetContainer.Get(); }
    float CurrentPitch() const { return _currentPitch; }
    /// The body among the parents (looked up on first need, also before the stack has started).
    StickmanController* Body();

    void Start() override { SetUp(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void OnGameEvent(const GameEvents& e);
    void PickUpBrick(IStackBrick& brick, bool immediately);
    void PlayThrottledPickUpSound();
    bool IsOwnContainer(const IBrickContainer& container);
    engine::Routine Co_AddBricks(int amount);
    engine::Routine Co_RemoveBricks();
    void SpawnOneBrick();
    void ShrinkAndUse(IStackBrick& brick);

    std::vector<engine::Handle<IStackBrick>> _bricksInInventory;
    bool _isGameStarted = false;
    bool _isReadyToBuildContainer = false;
    float _buildContainerCountDown = 0;
    engine::Handle<IBrickContainer> _targetContainer;
    bool _forcePutBricksIntoContainer = false;
    engine::Handle<StickmanController> _stickmanController;
    bool _canCollectItem = true;
    float _currentPitch = 0.5f;
    float _brickSoundTimer = 0.1f;
    engine::EventToken _gameEventsToken = 0;
    std::vector<engine::Handle<IStackBrick>> _bricksToRemove;  // taken off the stack, shrinking one per frame
};

}  // namespace OrvanGames
