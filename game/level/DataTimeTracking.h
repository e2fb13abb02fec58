#pragma once
// A stage timer that lives for the whole run of the app: steps of
// `_checkInterval` seconds of game time, at most one step a frame.
#include "app/util/MonoSingleton.h"

namespace OrvanGames {

class DataTimeTracking : public Core::MonoSingleton<DataTimeTracking> {
public:
    float TimerStageSec() const { return _timerStageSec; }
    void SetTimerStageSec(float seconds) { _timerStageSec = seconds; }

    void Awake() override;
    void Update() override;

    float _updateTimer = 0.f;
    float _timerStageSec = 0.f;
    float _checkInterval = 0.05f;
};

}  // namespace OrvanGames
