#pragma once
// The stickman's poses by animator state, for the engine's humanoid figure:
// idle and run (with a carrying variant, arms up behind the head holding the
// stack), the fall of a knock-back, lying dazed after it, and the unboxing
// and fight states the brain plays ("Jump", "Floating", "Sit", "Dancing").
#include <string>

#include "engine/render/HumanoidFigure.h"

namespace OrvanGames {

struct StickmanPoses {
    /// The pose function for an animator state; unknown states stand idle.
    static engine::render::HumanoidFigure::PoseFunction For(const std::string& state, bool carrying);
};

}  // namespace OrvanGames
