/*
 * Builds the HUD's shared round texture in code and animates two pieces of the screen, the clock's
 * alarm and the preparation count. The count listens on the event bus while it is enabled and
 * removes itself once collecting starts.
 */
#include "hud/hud/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>


#include "engine/core/EventBus.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UITweens.h"

namespace OrvanGames {

// Looks the texture up by name first, so the pixels are computed only when it does not exist yet.
engine::render::TextureId HudDiscTexture() {
    constexpr const char* kName = "hud_disc";
    if (auto id = engine::render::Textures::Find(kName)) return id;
    const int n = 96;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Distance to the rim in pixels, cut to 0..1, gives a soft edge one pixel wide: half a
            // pixel inside the rim yields 0.5 and alpha 127.
            const float cover = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * n * 0.5f, 0.f, 1.f);
            rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = static_cast<std::uint8_t>(cover * 255);
        }
    return engine::render::Textures::Create(kName, n, n, std::move(rgba));
}

void MakeRound(engine::ui::Image& image) {
    image.sprite.texture = HudDiscTexture();
    image.sprite.uv = {0, 0, 1, 1};
}

namespace tw = engine::tween;

void HudClockAnimator::SetTrigger(const std::string& name) {
    if (name != kTimeUp) return;
    ++_timeUpCount;
    if (_background) _background->color = engine::Color{0.86f, 0.2f, 0.18f, 0.95f};
    if (_text) _text->color = engine::Color::White();
    _beat.Kill();
    engine::Transform& t = GetTransform();
    t.SetLocalScale(engine::Vec3(1.f));
    // 80 loops of 0.25 s last 20 s, and the even number ends the beat back at scale 1.
    _beat = tw::Scale(t, 1.15f, 0.25f).SetEase(tw::Ease::OutQuad).SetLoops(80, tw::LoopType::Yoyo);  // beats through the last seconds
}

void HudCountDown::OnEnable() {
    if (!_busToken)
        _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
}

void HudCountDown::OnDisable() {
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    _busToken = 0;
}

void HudCountDown::ShowSecond(int secondsLeft) {
    if (!_text) return;
    _text->SetText(secondsLeft > 0 ? std::to_string(secondsLeft) : std::string("GO!"));
    _text->SetAlpha(1.f);
    engine::Transform& t = _text->GetTransform();
    // Stops the previous second's pop, so two tweens do not pull at one scale.
    tw::KillTweensOf(t);
    t.SetLocalScale(engine::Vec3(1.6f));
    tw::Scale(t, 1.f, 0.3f).SetEase(tw::Ease::OutBack);
}

void HudCountDown::OnMMEvent(const GameEvents& e) {
    if (e.eventType != GameEvents::EventType::OnCollectStarted || !_text) return;
    ShowSecond(0);
    engine::Handle<engine::GameObject> self(&GetGameObject());
    // "GO!" holds for 0.6 s and fades for 0.4 s. Switching the object off then also ends the bus
    // registration through OnDisable.
    engine::ui::DoFade(*_text, 0.f, 0.4f).SetDelay(0.6f).OnComplete([self] {
        if (auto* go = self.Get()) go->SetActive(false);
    });
}

}  // namespace OrvanGames
