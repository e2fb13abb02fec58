#pragma once
// What the brick stack needs of an egg (the level objects build the egg).
#include <string>

#include "engine/core/Component.h"

namespace OrvanGames {

class IBrickContainer : public engine::Component {
public:
    /// The id of the contestant the egg belongs to (its brain object's name).
    virtual std::string GetStickmanContainerID() const = 0;
    /// One more brick landed in the egg.
    virtual void IncreaseContainerSize() = 0;
};

}  // namespace OrvanGames
