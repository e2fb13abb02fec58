/*
 * Installs a pose function on the figure and feeds that figure a smoothed running speed. The
 * function starts from the locomotion pose and overrides arms and lean according to the style and
 * the animator's state, so the legs keep running under a gunner's aim. Update supplies the speed.
 */
#include "objects/weapons/FighterPoser.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "stickmen/body/StickmanPoses.h"

namespace OrvanGames {

using Figure = engine::render::HumanoidFigure;

void FighterPoser::Awake() { InstallPose(); }

void FighterPoser::InstallPose() {
    auto* figure = _figure.Get();
    if (!figure) return;
    // Handle and style are captured by value, so later changes to the fields do not reach a
    // function already installed.
    engine::Handle<engine::anim::Animator> anim = _animator;
    const Style style = _style;
    figure->pose = [anim, style](const Figure::PoseInput& in) {
        Figure::BodyPose p = Figure::Locomotion(in);
        auto* a = anim.Get();
        if (style == Style::Gunner) {
            // Both hands on the gun, held out at chest height; a shot jerks the arms up.
            const float kick = a && a->IsInState("Shoot") ? std::max(0.f, 1.f - a->StateTime() / 0.15f) * 14.f : 0.f;
            // The kick starts at 14 degrees and fades in 0.15 seconds; at 0.075 seconds it is 7,
            // which puts this arm at 91.
            p.armR = {84 + kick, -6, 6};
            p.armL = {78 + kick, -32, 38};
            p.lean = 4 - kick * 0.3f;
            return p;
        }
        if (a && a->IsInState("Dancing")) return StickmanPoses::For("Dancing", false)(in);
        if (a && a->IsInState("Attack")) {
            // Wind up, then a full-body strike with the right arm.
            const float t = a->StateTime();
            const float wind = std::clamp(t / 0.25f, 0.f, 1.f);
            const float strike = std::clamp((t - 0.25f) / 0.12f, 0.f, 1.f);
            // The arm reaches -40 degrees at 0.25 seconds and 95 at 0.37; at 0.31 it passes 27.5.
            p.armR = {-40 * wind * (1 - strike) + 95 * strike, -10, 60 * (1 - strike)};
            p.armL = {30 + 40 * wind, 35, 70};
            p.lean = -8 * wind * (1 - strike) + 18 * strike;
            p.legL.pitch += 25 * strike;
            p.legR.pitch -= 15 * strike;
            return p;
        }
        // Fists ready.
        p.armR = {25, 14, 95};
        p.armL = {25, 14, 95};
        return p;
    };
}

void FighterPoser::Update() {
    auto* figure = _figure.Get();
    if (!figure) return;
    float speed = 0;
    // A kinematic or absent body counts as standing still, and vertical speed is dropped so that
    // falling does not run the legs.
    if (auto* rb = _body.Get(); rb && !rb->IsKinematic()) {
        engine::Vec3 v = rb->Velocity();
        v.y = 0;
        speed = std::clamp(glm::length(v) / 6.f, 0.f, 1.f);
    }
    // Closes a quarter of the gap per call: from 0 towards 1 it goes 0.25, then about 0.44.
    figure->moveSpeed += (speed - figure->moveSpeed) * 0.25f;
}

void FighterPoser::OnCloned(const engine::CloneMap& map) {
    map.Remap(_figure);
    map.Remap(_animator);
    map.Remap(_body);
}

}  // namespace OrvanGames
