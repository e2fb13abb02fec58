#pragma once
// Effects: particle systems, trail renderers, line renderers, 3D text and
// sprites. They simulate in the frame loop with or without a back end, so
// tests can watch them headless; the render system asks each one for its
// camera-facing triangles when it draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/RenderQueue.h"

namespace engine::render {

struct EffectContext {
    Vec3 eye{0.f}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    const Font* font = nullptr;
};

/// Base of the components that draw blended, camera-facing geometry.
class EffectRenderer : public Component {
public:
    ~EffectRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
                       std::vector<render::Batch>& batches) const = 0;
    static const std::vector<EffectRenderer*>& All();
    render::TextureId texture = 0;
};

class ParticleSystem : public EffectRenderer {
public:
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    enum class Shape : std::uint8_t { Sphere, Hemisphere, Cone, Point };
    enum class StopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
    struct Particle {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        float age = 0, lifetime = 1, size = 0.2f;
        Color color;
    };

    // Main.
    float duration = 1.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    float startLifetime = 1.f;
    float startSpeed = 3.f;
    float startSize = 0.25f;
    Color startColor = Color::White();
    float gravityModifier = 0.f;
    int maxParticles = 500;
    /// World-space particles stay where they were born when the system moves.
    bool worldSpace = true;
    bool useUnscaledTime = false;
    // Emission.
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    // Shape.
    Shape shape = Shape::Cone;
    float shapeRadius = 0.3f;
    float coneAngle = 25.f;
    // Over lifetime.
    float endSizeFactor = 0.5f;
    bool fadeOut = true;
    std::uint32_t randomSeed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (also while stopped).
    void Emit(int count);
    /// Playing: started and not stopped, and not a finished one-shot.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && (looping || time_ < duration); }
    bool IsAlive() const { return IsPlaying() || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Seconds since Play (wraps with looping).
    float Time() const { return time_; }

    /// Advances the simulation (Update does this with the frame's time).
    void Simulate(float dt);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
               std::vector<render::Batch>& batches) const override;

private:
    float Rand();
    void Spawn();
    void ForChildren(bool withChildren, void (ParticleSystem::*fn)());
    void DoPlay();
    void DoStop();
    void DoStopClear();
    void DoPause();
    void DoClear();

    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, started_ = false;
    float time_ = 0, delayLeft_ = 0, emitCarry_ = 0;
    std::vector<int> burstDone_;  // cycles fired per burst in this loop
    std::uint32_t rng_ = 0;
};

class TrailRenderer : public EffectRenderer {
public:
    struct Point {
        Vec3 position;
        double born;
    };
    /// Seconds a point lives.
    float time = 0.5f;
    float startWidth = 0.3f, endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear();
    int PositionCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Point>& Points() const { return points_; }

    void LateUpdate() override;
    void OnEnable() override;
    void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
               std::vector<render::Batch>& batches) const override;

private:
    std::vector<Point> points_;
    double clock_ = 0;
};

class LineRenderer : public EffectRenderer {
public:
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    void SetPositionCount(int n);
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& Positions() const { return positions_; }

    void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
               std::vector<render::Batch>& batches) const override;

private:
    std::vector<Vec3> positions_;
};

/// Text in the world, facing the camera; `characterSize` is the line height in world units.
class TextMesh : public EffectRenderer {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;
    render::TextAlign alignment = render::TextAlign::Center;
    bool bold = true;

    void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
               std::vector<render::Batch>& batches) const override;

private:
    // The last layout and what it was made from (a copied object lays out anew).
    struct LayoutCache {
        bool valid = false;
        const render::Font* font = nullptr;
        std::string text;
        float fontSize = 0;
        bool bold = false;
        render::TextAlign alignment{};
        std::vector<render::GlyphQuad> quads;
        LayoutCache() = default;
        LayoutCache(const LayoutCache&) {}
        LayoutCache& operator=(const LayoutCache&) {
            valid = false;
            return *this;
        }
    };
    mutable LayoutCache layout_;
};

/// A textured quad in the object's XY plane (world size `size` times the object's scale).
class SpriteRenderer : public EffectRenderer {
public:
    Color color = Color::White();
    Vec2 size{1, 1};
    void Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& verts,
               std::vector<render::Batch>& batches) const override;
};

}  // namespace engine::render
