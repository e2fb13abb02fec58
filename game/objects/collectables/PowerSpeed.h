#pragma once
// A speed boost: the stickman's target speed grows by a factor for a while,
// with a trail riding on it. Every use is its own run with its own stickman.
#include <vector>

#include "engine/core/Routine.h"
#include "objects/collectables/AbstractCollectableItem.h"

namespace OrvanGames {

class PowerSpeed : public AbstractCollectableItem {
public:
    float _speedIncrease = 2;
    float _effectTime = 8;
    engine::Handle<engine::GameObject> _speedTrailFx;
    /// The stickman of the latest run.
    engine::Handle<StickmanController> _activationStickman;

    int RunningEffects() const { return static_cast<int>(_runs.size()); }

    void Start() override;
    void ActivateItem(StickmanController& stickman) override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    struct Run {
        int id;
        int effectId;
        engine::Handle<StickmanController> stickman;
    };
    engine::Routine Co_Effect(int runId);
    void EndRun(int runId);
    void AttachTrail(StickmanController& stickman);
    std::vector<Run> _runs;
    int _nextRun = 1;
};

}  // namespace OrvanGames
