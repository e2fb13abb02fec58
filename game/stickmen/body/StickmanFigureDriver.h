#pragma once
// Poses the stickman's figure from its animator: the state picks the pose,
// "Speed" (while "IsRunning") drives the stride, and a stack on the back
// switches idle and run to their carrying variants.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/HumanoidFigure.h"

namespace OrvanGames {

class StickmanController;

class StickmanFigureDriver : public engine::Component {
public:
    engine::Handle<engine::render::HumanoidFigure> _figure;
    engine::Handle<engine::anim::Animator> _animator;

    /// The state whose pose the figure shows now.
    const std::string& ShownState() const { return _shownState; }
    bool ShowsCarrying() const { return _shownCarrying; }

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    std::string _shownState;
    bool _shownCarrying = false;
    bool _posed = false;
};

}  // namespace OrvanGames
