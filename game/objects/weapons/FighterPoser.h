#pragma once
// Poses a gun's or a hero's stickman from its animator: legs run with the
// body's speed; a gunner holds the gun out in both hands and jerks with each
// shot; a hero punches through its attack and dances when it wins.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HumanoidFigure.h"

namespace OrvanGames {

class FighterPoser : public engine::Component {
public:
    enum class Style { Gunner, Hero };
    Style _style = Style::Gunner;
    engine::Handle<engine::render::HumanoidFigure> _figure;
    engine::Handle<engine::anim::Animator> _animator;
    engine::Handle<engine::physics::Rigidbody> _body;

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void InstallPose();
};

}  // namespace OrvanGames
