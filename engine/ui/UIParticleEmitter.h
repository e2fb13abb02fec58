#pragma once
// Particles drawn in the UI, e.g. coins flying to the coin counter. Play()
// emits a burst from the node's pivot; each particle flies out, then is drawn
// to the attractor node (when one is set) and ends on arrival. The first
// particle to end raises onFirstParticleFinished, exactly once per Play.
// Particles live in canvas pixels and advance with game time (or real time).
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class UIParticleEmitter final : public Graphic {
public:
    UIParticleEmitter() { raycastTarget = false; }

    /// A copy of `templ` (an emitter object) under `parent`; nullptr when it carries no emitter.
    static UIParticleEmitter* CreateFromTemplate(const GameObject& templ, Transform* parent);

    int burstCount = 20;
    float lifetime = 1.0f;         // seconds from emission to the end (arrival)
    float lifetimeRandom = 0.2f;   // up to this share shorter, per particle
    float startSpeedMin = 200.f;   // canvas units per second
    float startSpeedMax = 500.f;
    float drag = 3.f;              // slows the outward flight (per second)
    float attractDelay = 0.35f;    // share of the lifetime before the attractor pulls
    Vec2 startSize{40.f, 40.f};
    render::TextureId texture = 0;
    bool useUnscaledTime = false;
    bool playOnStart = false;
    Handle<RectTransform> attractor;

    /// Raised when the first particle of a Play ends.
    Event<> onFirstParticleFinished;
    /// Raised each time a particle ends.
    Event<> onParticleFinished;

    void SetAttractorTarget(RectTransform* target) { attractor.Reset(target); }
    void Play();
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances the particles (the Update hook calls it each frame).
    void Simulate(float dt);

    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;
    void Populate(const DrawContext& ctx) const override;

private:
    struct Particle {
        Vec2 free{0.f};  // position of the outward flight, canvas pixels
        Vec2 pos{0.f};
        Vec2 vel{0.f};
        float age = 0, life = 1;
    };
    std::vector<Particle> particles_;
    bool firstRaised_ = true;
};

}  // namespace engine::ui
