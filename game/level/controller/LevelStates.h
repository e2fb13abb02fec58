#pragma once
// The three phases of a level, each a component on the level root that the
// level controller switches between: the count-down (nobody moves), the
// collect phase (everybody collects) and the fight, whose entry feeds every
// stack into its egg, may show a mid-level interstitial, opens the eggs and
// brings the fighters to the arena.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace OrvanGames {

class LevelController;

class AbstractLevelState : public engine::Component {
public:
    virtual void EnterState(LevelController* levelController) { _levelController.Reset(levelController); }
    virtual void ExitState() {}

protected:
    engine::Handle<LevelController> _levelController;
};

class PrepareState : public AbstractLevelState {
public:
    void EnterState(LevelController* levelController) override;
};

class CollectState : public AbstractLevelState {
public:
    void EnterState(LevelController* levelController) override;
};

class FightState : public AbstractLevelState {
public:
    /// Placement of the mid-level interstitial.
    static constexpr const char* kInterMidGame = "303";
    static constexpr const char* kShowAdMidLevelStage = "show_ad_mid_level_stage";
    /// The stack feed and the unbox rely on other components; past these bounds the fight goes on with a log line.
    float _maxStackWaitSeconds = 30.f;
    float _maxUnboxWaitSeconds = 15.f;

    void EnterState(LevelController* levelController) override;

private:
    engine::Routine Co_EnterFightPhase();
    // Set by the mid-level interstitial's close; shared with its callback, which may outlive the wait.
    std::shared_ptr<bool> _adClosed;
};

}  // namespace OrvanGames
