/*
 * Collects frame time and passes it to the stage timer in fixed steps.
 */
#include "level/DataTimeTracking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace OrvanGames {

void DataTimeTracking::Awake() {
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(&GetGameObject());
}

void DataTimeTracking::Update() {
    _updateTimer += engine::Time::DeltaTime();
    if (_updateTimer >= _checkInterval) {
        // Keeps the remainder: a 0.12 s frame counts 0.05 and leaves 0.07.
        _updateTimer -= _checkInterval;
        _timerStageSec += _checkInterval;
    }
}

}  // namespace OrvanGames
