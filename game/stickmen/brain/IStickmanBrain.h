#pragma once
// What a stickman body and its stack need of the brain that owns them. The
// brain component implements it; the contestant's id is the name of the
// brain's object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "data/assets/SO_ColorData.h"

namespace OrvanGames {

class IStickmanBrain {
public:
    virtual ~IStickmanBrain() = default;
    /// The brain itself, as a component of the scene.
    virtual engine::Component& BrainComponent() = 0;
    virtual bool IsPlayer() const = 0;
    /// The contestant's team colour; empty when none was given.
    virtual std::shared_ptr<const SO_ColorData> ColorData() const = 0;
    /// The crown above the name tag; nullptr while there is no tag.
    virtual engine::GameObject* Crown() const = 0;
};

}  // namespace OrvanGames
