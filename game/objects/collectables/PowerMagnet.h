#pragma once
// A magnet: the stickman's brick pick-up radius grows by a factor for a while,
// with an effect following it. Every use is its own run with its own stickman.
#include <vector>

#include "engine/core/Routine.h"
#include "objects/collectables/AbstractCollectableItem.h"

namespace OrvanGames {

class PowerMagnet : public AbstractCollectableItem {
public:
    float _collectSizeIncrease = 3;
    float _effectTime = 10;
    /// Follows the stickman while the effect runs.
    engine::Handle<engine::GameObject> _usingVfx;
    /// The stickman of the latest run.
    engine::Handle<StickmanController> _activationStickman;

    int RunningEffects() const { return static_cast<int>(_runs.size()); }

    void Start() override;
    void ActivateItem(StickmanController& stickman) override;
    void LateUpdate() override;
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
    std::vector<Run> _runs;
    int _nextRun = 1;
};

}  // namespace OrvanGames
