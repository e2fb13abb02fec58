/*
 * Turns particles, trails, lines, world text and sprites into coloured, textured triangles grouped
 * in batches. An enabled effect sits in one shared list of raw pointers, and whoever draws walks
 * that list and calls Build, which appends to the caller's vertex and batch vectors. Particle
 * systems and trails change their state in the frame callbacks, while Build is const and only
 * reads that state, apart from a text layout cache. Every Build takes the same path: note the
 * vertex count, push quads, then hand the new range to Append. Particle playback runs through a
 * few flags that Start, OnEnable, Play, Stop and Pause all share, so the order of those calls
 * matters.
 */
#include "engine/render/Effects.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"

namespace engine::render {
namespace {
// A function-local static is built on first use, so an effect enabled early still finds a list.
// The pointers are not owned.
std::vector<EffectRenderer*>& List() {
    static std::vector<EffectRenderer*> l;
    return l;
}

// Adds one quad as two triangles, a-b-c and a-c-d, without an index buffer. In `uv`, x and y
// belong to the top-left corner and z and w to the bottom-right, so the bottom vertices a and b
// take w.
void PushQuad(std::vector<render::EffectVertex>& v, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
              const Color& ca, const Color& cb, const Color& cc, const Color& cd, Vec4 uv = {0, 0, 1, 1}) {
    // a b c d counter-clockwise: bottom-left, bottom-right, top-right, top-left
    const std::size_t n = v.size();
    // The resize may move the storage, so `q` is taken after it.
    v.resize(n + 6);
    render::EffectVertex* q = v.data() + n;
    q[0] = {a, {uv.x, uv.w}, ca};
    q[1] = {b, {uv.z, uv.w}, cb};
    q[2] = {c, {uv.z, uv.y}, cc};
    q[3] = q[0];
    q[4] = q[2];
    q[5] = {d, {uv.x, uv.y}, cd};
}

// Records vertices [first, end) for drawing. An empty range adds nothing, so callers need not
// check whether they produced any quads.
void Append(std::vector<render::Batch>& batches, render::TextureId tex, std::uint32_t first, std::uint32_t end) {
    if (end <= first) return;
    // Extending the last batch saves a draw, but only when texture matches, it is unclipped and
    // its vertices end where these begin: a batch covering 0 to 6 followed by 6 to 18 becomes one
    // of 18 vertices.
    if (!batches.empty() && batches.back().texture == tex && !batches.back().clipped &&
        batches.back().firstVertex + batches.back().vertexCount == first) {
        batches.back().vertexCount += end - first;
        return;
    }
    render::Batch b;
    b.texture = tex;
    b.firstVertex = first;
    b.vertexCount = end - first;
    batches.push_back(b);
}

// A camera-facing ribbon through `pts`.
void Ribbon(const render::EffectContext& ctx, const std::vector<Vec3>& pts, const std::vector<float>& widths,
            const std::vector<Color>& colors, std::vector<render::EffectVertex>& v) {
    // One point has no direction. Beyond this check, `widths` and `colors` must be as long as
    // `pts`.
    if (pts.size() < 2) return;
    std::vector<Vec3> side(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The last point has no successor and reuses the direction of the segment before it.
        Vec3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        Vec3 toEye = ctx.eye - pts[i];
        Vec3 s = glm::cross(dir, toEye);
        float len = glm::length(s);
        // The cross product vanishes when two points coincide or the segment points straight at
        // the eye; the camera's right axis then avoids a division by zero.
        side[i] = len > 1e-6f ? s / len : ctx.right;
    }
    // Neighbouring quads use the same side vector and width at their common point, so the ribbon
    // has no gaps at bends. Each segment shows the whole texture once.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec3 a0 = pts[i] - side[i] * widths[i] * 0.5f, a1 = pts[i] + side[i] * widths[i] * 0.5f;
        Vec3 b0 = pts[i + 1] - side[i + 1] * widths[i + 1] * 0.5f, b1 = pts[i + 1] + side[i + 1] * widths[i + 1] * 0.5f;
        PushQuad(v, a0, a1, b1, b0, colors[i], colors[i], colors[i + 1], colors[i + 1]);
    }
}
}  // namespace

void EffectRenderer::OnEnable() { List().push_back(this); }
void EffectRenderer::OnDisable() {
    // Erasing only when found makes a second call harmless, which the destructor relies on after a
    // normal disable.
    auto& l = List();
    auto it = std::find(l.begin(), l.end(), this);
    if (it != l.end()) l.erase(it);
}
// Also freed without its teardown (its scene dropped it): never left in the list.
EffectRenderer::~EffectRenderer() { EffectRenderer::OnDisable(); }
// This is the live list, so enabling or disabling an effect while looping over it invalidates the
// iterators.
const std::vector<EffectRenderer*>& EffectRenderer::All() { return List(); }

// ---- ParticleSystem ----

float ParticleSystem::Rand() {
    // xorshift: each system repeats the same effect from its seed
    if (rng_ == 0) rng_ = randomSeed ? randomSeed : 1;
    // The state is nonzero here and xorshift keeps it so. Seeding therefore happens once, and a
    // later change to `randomSeed` or a replay does not restart the sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return (rng_ & 0xFFFFFF) / float(0x1000000);
}

void ParticleSystem::Start() {
    // Deferred to Start so a builder's settings (playOnAwake = false) are seen first.
    if (playOnAwake && !started_) DoPlay();
    started_ = true;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    // On the first enable `started_` is normally still false and Start decides about playing; this
    // line serves later enables.
    if (started_ && playOnAwake) DoPlay();  // switched back on
}

// Runs one of the Do... steps on the whole hierarchy, or on this system alone if children are not
// wanted or there is no object to search from.
void ParticleSystem::ForChildren(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren || !HasGameObject()) {
        (this->*fn)();
        return;
    }
    for (auto* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) (ps->*fn)();
}

// Has three outcomes: a paused system resumes with its clock and carry intact, a playing one is
// left alone, and a stopped one restarts from zero. Particles still alive from an earlier run are
// kept.
void ParticleSystem::DoPlay() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    started_ = true;  // an explicit Play wins over playOnAwake's later Start
    time_ = 0;
    delayLeft_ = startDelay;
    emitCarry_ = 0;
    burstDone_.assign(bursts.size(), 0);
}
void ParticleSystem::DoStop() {
    // Stopping before Start has run also counts as a decision, so Start will not play the system
    // afterwards.
    started_ = true;
    playing_ = false;
    paused_ = false;
}
void ParticleSystem::DoStopClear() {
    DoStop();
    particles_.clear();
}
void ParticleSystem::DoPause() {
    // Only a playing system can pause; after a stop, the remaining particles go on ageing.
    if (playing_) paused_ = true;
}
void ParticleSystem::DoClear() { particles_.clear(); }

void ParticleSystem::Play(bool withChildren) { ForChildren(withChildren, &ParticleSystem::DoPlay); }
void ParticleSystem::Stop(bool withChildren, StopBehavior b) {
    ForChildren(withChildren, b == StopBehavior::StopEmittingAndClear ? &ParticleSystem::DoStopClear : &ParticleSystem::DoStop);
}
void ParticleSystem::Pause(bool withChildren) { ForChildren(withChildren, &ParticleSystem::DoPause); }
void ParticleSystem::Clear(bool withChildren) { ForChildren(withChildren, &ParticleSystem::DoClear); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped, not queued, and a negative cap counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    Particle p;
    Vec3 dir{0, 1, 0}, pos{0.f};
    float u = Rand(), v = Rand();
    switch (shape) {
        // The tiny upward offset gives normalize a usable vector when all three draws are exactly
        // 0.5.
        case Shape::Point: dir = glm::normalize(Vec3(Rand() - 0.5f, Rand() - 0.5f, Rand() - 0.5f) + Vec3(0, 1e-4f, 0)); break;
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // Height chosen evenly gives directions spread evenly over the sphere; with u = 0.25 a
            // sphere gets -0.5 and a hemisphere 0.25. The cube root then fills the volume evenly
            // instead of crowding the centre.
            float z = shape == Shape::Sphere ? 2 * u - 1 : u;
            float a = 2 * math::kPi * v, r = std::sqrt(std::max(0.f, 1 - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            pos = dir * shapeRadius * std::cbrt(Rand());
            break;
        }
        case Shape::Cone: {
            // Emitted along the object's up axis, spread by the cone angle.
            float a = 2 * math::kPi * u, spread = coneAngle * math::kDeg2Rad * std::sqrt(v);
            dir = {std::sin(spread) * std::cos(a), std::cos(spread), std::sin(spread) * std::sin(a)};
            // The square root spreads births evenly over the base disc. Angle `a` is shared with
            // the direction, so particles lean outwards from where they start.
            float rr = shapeRadius * std::sqrt(Rand());
            pos = {rr * std::cos(a), 0, rr * std::sin(a)};
            break;
        }
    }
    p.velocity = dir * startSpeed;
    p.position = pos;
    // World-space particles are converted once, at birth. Otherwise they stay in local coordinates
    // and Build applies the object's current matrix.
    if (worldSpace && HasGameObject()) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    // The floor keeps Build's age / lifetime from dividing by zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    if (paused_) return;
    // Age what is alive.
    const Vec3 g{0, -9.81f * gravityModifier, 0};
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Survivors have age below lifetime, so the fraction in Build stays under 1. This runs before
    // emission, so newborn particles are first drawn at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Stopped systems get this far so that their remaining particles can finish.
    if (!playing_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the time left after the delay counts for emission: with 0.05 s of delay left and a
        // step of 0.08 s, the clock starts with 0.03 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // With a zero duration the loop below would never use up `time_`.
    const float dur = std::max(duration, 1e-3f);
    float prev = time_;
    time_ += dt;
    // Bursts and rate, possibly across a loop boundary.
    while (true) {
        // Each pass covers one stretch within a single loop. With duration 1, going from 0.9 to
        // 1.2 emits for 0.1 s, wraps, then emits for 0.2 s from the start of the next loop.
        float segEnd = std::min(time_, dur);
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            auto& b = bursts[i];
            // Bursts may be added while playing; they start with no cycles fired.
            if (burstDone_.size() < bursts.size()) burstDone_.resize(bursts.size(), 0);
            int cycles = std::max(b.cycles, 1);
            while (burstDone_[i] < cycles) {
                // With time 0.2, interval 0.1 and 3 cycles, the burst fires at 0.2, 0.3 and 0.4. A
                // long step catches up on several cycles, and those due after the duration never
                // fire.
                float at = b.time + burstDone_[i] * std::max(b.interval, 1e-3f);
                if (at > segEnd) break;
                Emit(b.count);
                ++burstDone_[i];
            }
        }
        if (rateOverTime > 0) {
            // The fraction is carried over so low rates still emit: 10 per second over 0.25 s
            // gives 2.5, which emits 2 and keeps 0.5.
            emitCarry_ += (segEnd - prev) * rateOverTime;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= n;
            Emit(n);
        }
        if (time_ < dur) break;
        if (!looping) {
            playing_ = false;  // a one-shot ends; its particles live out their lifetimes
            time_ = dur;
            break;
        }
        time_ -= dur;
        prev = 0;
        burstDone_.assign(bursts.size(), 0);
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    // Switching an effect off ends it, as it would on a phone.
    playing_ = paused_ = false;
    // `started_` stays set, so enabling again replays the effect if `playOnAwake` is on.
    particles_.clear();
}

void ParticleSystem::Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& v,
                           std::vector<render::Batch>& batches) const {
    if (particles_.empty()) return;
    auto first = static_cast<std::uint32_t>(v.size());
    const Mat4* local = worldSpace ? nullptr : &GetTransform().LocalToWorldMatrix();
    for (auto& p : particles_) {
        float t = p.age / p.lifetime;
        // Yields half the edge length, since the corners lie at plus and minus this. Size 0.25
        // with end factor 0.5 is 0.1875 wide at half life.
        float size = p.size * math::Lerp(1.f, endSizeFactor, t) * 0.5f;
        Color c = p.color;
        if (fadeOut) c.a *= 1.f - t;
        Vec3 pos = local ? Vec3(*local * Vec4(p.position, 1.f)) : p.position;
        Vec3 r = ctx.right * size, u = ctx.up * size;
        PushQuad(v, pos - r - u, pos + r - u, pos + r + u, pos - r + u, c, c, c, c);
    }
    Append(batches, texture, first, static_cast<std::uint32_t>(v.size()));
}

// ---- TrailRenderer ----

void TrailRenderer::OnEnable() {
    EffectRenderer::OnEnable();
    // Old points would otherwise draw a streak from where the object was when it was disabled.
    points_.clear();
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
    // The clock also runs while not emitting, so an existing trail still shrinks away.
    clock_ += engine::Time::DeltaTime();
    const double life = std::max(time, 0.f);
    std::erase_if(points_, [&](const Point& p) { return clock_ - p.born > life; });
    if (!emitting) return;
    Vec3 here = GetTransform().Position();
    // Points are stored oldest first, and a new one is added only after enough movement, which
    // bounds the count for slow objects.
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, clock_});
}

void TrailRenderer::Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& v,
                          std::vector<render::Batch>& batches) const {
    if (points_.empty()) return;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    const float life = std::max(time, 1e-4f);
    for (auto& p : points_) {
        float t = math::Clamp01(static_cast<float>((clock_ - p.born) / life));  // 0 at the head, 1 at the tail
        pts.push_back(p.position);
        widths.push_back(math::Lerp(startWidth, endWidth, t));
        colors.push_back(Lerp(startColor, endColor, t));
    }
    // The newest segment reaches the object itself.
    Vec3 here = GetTransform().Position();
    // The stored points can lag by up to `minVertexDistance`. The extra point closes that gap, and
    // is skipped when it would make a zero-length segment.
    if (glm::length(here - pts.back()) > 1e-5f) {
        pts.push_back(here);
        widths.push_back(startWidth);
        colors.push_back(startColor);
    }
    auto first = static_cast<std::uint32_t>(v.size());
    Ribbon(ctx, pts, widths, colors, v);
    Append(batches, texture, first, static_cast<std::uint32_t>(v.size()));
}

// ---- LineRenderer ----

void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(std::max(n, 0))); }
void LineRenderer::SetPosition(int i, const Vec3& p) {
    // Indices out of range are ignored here and read as the zero vector in GetPosition;
    // SetPositionCount must make room first.
    if (i >= 0 && static_cast<std::size_t>(i) < positions_.size()) positions_[i] = p;
}
Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < positions_.size() ? positions_[i] : Vec3(0.f);
}

void LineRenderer::Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& v,
                         std::vector<render::Batch>& batches) const {
    if (positions_.size() < 2) return;
    std::vector<Vec3> pts = positions_;
    if (!useWorldSpace)
        for (auto& p : pts) p = GetTransform().TransformPoint(p);
    // Repeating the first point closes the outline and counts in the gradient: four points give t
    // = 0, 0.25, 0.5, 0.75 and 1, so the closing segment ends in the end width and colour.
    if (loop) pts.push_back(pts.front());
    std::vector<float> widths(pts.size());
    std::vector<Color> colors(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        float t = float(i) / float(pts.size() - 1);
        widths[i] = math::Lerp(startWidth, endWidth, t);
        colors[i] = Lerp(startColor, endColor, t);
    }
    auto first = static_cast<std::uint32_t>(v.size());
    Ribbon(ctx, pts, widths, colors, v);
    Append(batches, texture, first, static_cast<std::uint32_t>(v.size()));
}

// ---- TextMesh ----

void TextMesh::Build(const render::EffectContext& ctx, std::vector<render::EffectVertex>& v,
                     std::vector<render::Batch>& batches) const {
    if (text.empty() || !ctx.font || !ctx.font->Loaded() || characterSize <= 0) return;
    // Lay out in "pixels" of 100 per line, then map onto the camera-facing plane.
    const float px = 100.f;
    // Line height is proportional to font size, so this finds the size whose lines are 100 high; a
    // ratio of 1.25 would give 80.
    const float fontSize = px / ctx.font->LineHeight(1.f);
    // The glyphs only move when the text or its style does: laid out again only then.
    auto& cache = layout_;
    // Every input to Layout must be compared here and stored below, or a change to it would keep
    // showing old glyphs. Colour, scale and position are applied afterwards and need no new
    // layout.
    if (!cache.valid || cache.font != ctx.font || cache.text != text || cache.fontSize != fontSize || cache.bold != bold ||
        cache.alignment != alignment) {
        cache.quads.clear();
        // With an empty rectangle at the origin, alignment is relative to the object's position:
        // centred text runs from minus half its width to plus half.
        ctx.font->Layout(text, fontSize, bold, {0, 0, 0, 0}, alignment, cache.quads);
        cache.valid = true;
        cache.font = ctx.font;
        cache.text = text;
        cache.fontSize = fontSize;
        cache.bold = bold;
        cache.alignment = alignment;
    }
    const std::vector<render::GlyphQuad>& quads = cache.quads;
    const Transform& t = GetTransform();
    // World units per layout pixel: character size 0.5 at scale 1 gives 0.005, so a 100-pixel line
    // is 0.5 high. Only the x scale is used, and the object's rotation has no effect.
    const float k = characterSize / px * t.LossyScale().x;
    const Vec3 o = t.Position();
    auto first = static_cast<std::uint32_t>(v.size());
    for (auto& q : quads) {
        // Layout y grows downwards; world up is the camera's up.
        Vec3 a = o + ctx.right * (q.x0 * k) - ctx.up * (q.y1 * k);
        Vec3 b = o + ctx.right * (q.x1 * k) - ctx.up * (q.y1 * k);
        Vec3 c = o + ctx.right * (q.x1 * k) - ctx.up * (q.y0 * k);
        Vec3 d = o + ctx.right * (q.x0 * k) - ctx.up * (q.y0 * k);
        PushQuad(v, a, b, c, d, color, color, color, color, {q.u0, q.v0, q.u1, q.v1});
    }
    Append(batches, ctx.font->Atlas(), first, static_cast<std::uint32_t>(v.size()));
}

// ---- SpriteRenderer ----

void SpriteRenderer::Build(const render::EffectContext&, std::vector<render::EffectVertex>& v,
                           std::vector<render::Batch>& batches) const {
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    // Corners at plus and minus 1 are scaled by half the size and go through the object's matrix,
    // so the sprite turns with its object and not with the camera.
    auto P = [&](float x, float y) { return Vec3(m * Vec4(x * size.x * 0.5f, y * size.y * 0.5f, 0, 1)); };
    auto first = static_cast<std::uint32_t>(v.size());
    PushQuad(v, P(-1, -1), P(1, -1), P(1, 1), P(-1, 1), color, color, color, color);
    Append(batches, texture, first, static_cast<std::uint32_t>(v.size()));
}

}  // namespace engine::render
