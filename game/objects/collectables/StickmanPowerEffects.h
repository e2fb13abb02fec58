#pragma once
// The power-up effects running on one stickman. Each run of a magnet or a
// speed boost is kept apart, so overlapping runs never cut each other short:
// the factor of the latest run still going applies, and the base value comes
// back only when the last run ends.
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace OrvanGames {

class StickmanController;

class StickmanPowerEffects : public engine::Component {
public:
    enum class Kind { Magnet, Speed };

    /// The stickman's effects (added to its object on first use).
    static StickmanPowerEffects& Of(StickmanController& stickman);

    /// Starts a run and applies its factor; the id ends it.
    int Begin(Kind kind, float factor);
    void End(Kind kind, int runId);
    int RunningCount(Kind kind) const { return static_cast<int>(Runs(kind).size()); }

private:
    using RunList = std::vector<std::pair<int, float>>;
    RunList& Runs(Kind kind) { return kind == Kind::Magnet ? _magnets : _speeds; }
    const RunList& Runs(Kind kind) const { return kind == Kind::Magnet ? _magnets : _speeds; }
    void Apply(Kind kind, float factor);

    RunList _magnets;
    RunList _speeds;
    int _nextId = 1;
};

}  // namespace OrvanGames
