/*
 * Runs a burst of UI particles and draws each one as a quad. Play fills the list from the node's
 * pivot, Update passes the frame time to Simulate, which moves, ages and removes particles and
 * then raises the events, and Populate turns the remaining ones into draw commands. Positions are
 * canvas pixels, so speeds and sizes are multiplied by the node's scale.
 */
#include "engine/ui/UIParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {
constexpr int kMaxBurst = 2000;  // a designer typo must not allocate millions of particles
}

UIParticleEmitter* UIParticleEmitter::CreateFromTemplate(const GameObject& templ, Transform* parent) {
    GameObject* copy = Instantiate(templ, parent);
    if (!copy) return nullptr;
    auto* e = copy->GetComponent<UIParticleEmitter>();
    if (!e) {
        Log::Error("UIParticleEmitter: template '" + templ.Name() + "' has no particle emitter");
        Destroy(copy);
    }
    return e;
}

void UIParticleEmitter::Play() {
    particles_.clear();
    firstRaised_ = false;
    RectTransform* rt = GetRectTransform();
    if (rt && !rt->IsLaidOut())
        if (UISystem* ui = UISystem::Current()) ui->UpdateLayout();  // placed this frame: find where it is
    Vec2 origin = rt ? rt->PixelPosition() : Vec2(0.f);
    float scale = rt ? rt->LocalToCanvasPixels().Scale().x : 1.f;
    int n = std::clamp(burstCount, 0, kMaxBurst);
    if (burstCount > kMaxBurst) Log::Warning("UIParticleEmitter: burst of " + std::to_string(burstCount) + " cut to " + std::to_string(kMaxBurst));
    Random& rng = Random::Global();
    particles_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        float angle = rng.Range(0.f, 2.f * math::kPi);
        // The two limits may be given in either order.
        float speed = rng.Range(std::min(startSpeedMin, startSpeedMax), std::max(startSpeedMin, startSpeedMax));
        p.vel = Vec2(std::cos(angle), std::sin(angle)) * speed * scale;
        p.free = p.pos = origin;
        // With lifetime 1 and lifetimeRandom 0.2, lives fall between 0.8 and 1 second. The floor
        // of 0.01 keeps the division by life in Simulate valid.
        p.life = std::max(0.01f, lifetime * (1.f - math::Clamp01(lifetimeRandom) * rng.Value()));
        particles_.push_back(p);
    }
}

void UIParticleEmitter::Simulate(float dt) {
    if (particles_.empty() || !(dt > 0)) return;
    RectTransform* target = attractor.Get();
    Vec2 goal = target ? target->PixelPosition() : Vec2(0.f);
    // Exponential damping makes the speed loss independent of frame rate: drag 3 over 0.1 s leaves
    // about 74%, in one step or two.
    float damp = std::exp(-std::max(0.f, drag) * dt);
    float delay = std::clamp(attractDelay, 0.f, 0.99f);
    int finished = 0;
    for (auto& p : particles_) {
        p.age += dt;
        p.free += p.vel * dt;
        p.vel *= damp;
        float t = std::min(1.f, p.age / p.life);
        if (target && t > delay) {
            // Rescales the time after the delay to 0..1 and eases it. With delay 0.35, t = 0.675
            // gives 0.5, halfway to the goal; t = 1 gives 1, exactly on it. The 0.99 cap on the
            // delay keeps the divisor above zero.
            float k = (t - delay) / (1.f - delay);
            k = k * k * (3.f - 2.f * k);
            p.pos = p.free + (goal - p.free) * k;
        } else {
            p.pos = p.free;
        }
        if (p.age >= p.life) ++finished;
    }
    if (finished == 0) return;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Listeners run after the particles are updated (one may Play again).
    bool first = !firstRaised_;
    // Set before raising: a listener that calls Play resets the flag for its new burst, and
    // setting it afterwards would swallow that burst's first event.
    firstRaised_ = true;
    if (first) onFirstParticleFinished.Raise();
    for (int i = 0; i < finished; ++i) onParticleFinished.Raise();
}

void UIParticleEmitter::Start() {
    if (playOnStart) Play();
}

void UIParticleEmitter::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void UIParticleEmitter::OnCloned(const CloneMap& map) {
    map.Remap(attractor);
    particles_.clear();
    // A clone starts with no burst, so no first event is due until Play clears this.
    firstRaised_ = true;
}

void UIParticleEmitter::Populate(const DrawContext& ctx) const {
    if (particles_.empty()) return;
    float scale = ctx.rect->LocalToCanvasPixels().Scale().x;
    Vec2 sz = startSize * scale;
    Color c = ctx.Shade(color);
    for (const auto& p : particles_) {
        render::DrawCmd2D cmd;
        cmd.kind = render::DrawCmd2D::Kind::Quad;
        // Flips y from bottom-left to top-left origin: at window height 1080, a 40-pixel quad
        // centred on y = 100 has its top at 960.
        cmd.rect = {p.pos.x - sz.x * 0.5f, ctx.windowHeight - (p.pos.y + sz.y * 0.5f), sz.x, sz.y};
        cmd.color = c;
        cmd.texture = texture;
        if (ctx.clipped) {
            cmd.clipped = true;
            cmd.clip = {ctx.clip.x, ctx.windowHeight - ctx.clip.YMax(), ctx.clip.width, ctx.clip.height};
        }
        ctx.out->push_back(std::move(cmd));
    }
}

}  // namespace engine::ui
