#pragma once
// Marks one group of meshes of a level as collect ground, fight ground or not
// used. Fight ground gets invisible walls ten times as tall as its fences when
// it starts, so nobody is knocked over them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace OrvanGames {

class StageController : public engine::Component {
public:
    enum class GroundType { Collect = 0, Fight = 1, NotUse = 2 };

    GroundType StageGroundType() const { return _groundType; }
    void SetGroundType(GroundType type) { _groundType = type; }

    void Start() override;
    /// Fight ground only: under the stage, every active mesh collider whose object
    /// name contains "Fence" gets a copy beside it with 10 x its height and no
    /// visible mesh. Copies are never copied again.
    void AutoCreateHighCollider();

    GroundType _groundType = GroundType::Collect;

private:
    std::vector<engine::Handle<engine::GameObject>> _walledFences;  // fences that have their copy
};

/// Tags the invisible copy of a fence, so a later pass leaves it alone.
class HighFenceCollider : public engine::Component {};

}  // namespace OrvanGames
