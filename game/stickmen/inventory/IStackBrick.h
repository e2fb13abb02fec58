#pragma once
// What the brick stack needs of a brick (the level objects build the brick).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace OrvanGames {

class IStackBrick : public engine::Component {
public:
    virtual bool IsReadyToPick() const = 0;
    /// Also switches the pick-up collider to match.
    virtual void SetBrickReadyToPick(bool isReady) = 0;
    /// Picked event, trails on.
    virtual void PickUpBrick() = 0;
    virtual void PlayBrickCollectedVfx(const engine::Color& color, bool isSoundOn) = 0;
    /// Spent (fed into an egg or removed by a gate): trails off, its owner takes it back.
    virtual void UseBrick() = 0;
    virtual void UpdateBrickColor(const engine::Color& mainColor, const engine::Color& darkColor) = 0;
    virtual void ResetBrickColor() = 0;
    /// Replaces whatever listens to the brick being spent by `handler`.
    virtual void SetOnBrickUsed(std::function<void()> handler) = 0;
};

}  // namespace OrvanGames
