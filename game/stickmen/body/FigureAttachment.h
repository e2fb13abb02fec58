#pragma once
// Keeps a part of a character's look (a hat, a helmet) on a joint of the
// figure beside it as the figure moves.
#include "engine/core/Component.h"
#include "engine/render/HumanoidFigure.h"

namespace OrvanGames {

class FigureAttachment : public engine::Component {
public:
    engine::Handle<engine::render::HumanoidFigure> _figure;
    engine::render::HumanoidFigure::Joint _joint = engine::render::HumanoidFigure::Joint::Head;
    /// From the joint, in the figure's space.
    engine::Vec3 _offset{0.f};

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_figure); }
};

}  // namespace OrvanGames
