#pragma once
// Drivers that make the egg and its roll read on screen: the shell wobbles
// while closed and its lid swings open on "Open"; the roll window faces the
// camera; a roll frame fades out as it scrolls away from the window's centre.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Effects.h"

namespace OrvanGames {

/// Poses the shell from its animator's state (on the animator's object).
class EggShellDriver : public engine::Component {
public:
    engine::Handle<engine::anim::Animator> _animator;
    /// The lid, hinged at the back of the rim.
    engine::Handle<engine::GameObject> _lid;
    /// Where the lid's hinge sits in the skin.
    engine::Vec3 _lidHinge{0.f};
    /// The lower shell, which wobbles with the whole skin.
    engine::Handle<engine::GameObject> _bottom;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float _wobbleClock = 0;
};

/// Keeps its object parallel to the screen of the main camera.
class FaceMainCamera : public engine::Component {
public:
    void LateUpdate() override;
};

/// Fades a roll frame's icon by its distance from the window's centre.
class RollFrameFade : public engine::Component {
public:
    engine::Handle<engine::render::SpriteRenderer> _icon;
    /// Local distance at which the icon is gone.
    float _fadeDistance = 1.2f;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_icon); }
};

}  // namespace OrvanGames
