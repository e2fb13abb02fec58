#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Enabled canvases; weak, so a canvas freed without OnDisable (engine teardown) is skipped.
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> list;
    return list;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

Canvas::Canvas() = default;

void Canvas::Awake() { RectTransform::Of(GetGameObject()); }

void Canvas::OnEnable() {
    enableOrder_ = ++g_enableCounter;
    auto& reg = Registry();
    std::erase_if(reg, [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
    reg.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<Canvas>& h) { return !h || h.Get() == this; });
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    auto& reg = Registry();
    out.reserve(reg.size());
    for (auto& h : reg)
        if (Canvas* c = h.Get()) out.push_back(c);
    return out;
}

Rect Canvas::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Canvas::ScaleFactor() const {
    if (auto* s = GetComponent<CanvasScaler>()) {
        Rect r = PixelRect();
        return s->ComputeScale(r.width, r.height);
    }
    return 1.f;
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        auto* c = t->Owner().GetComponent<Canvas>();
        if (c && c->Enabled()) return false;
    }
    return true;
}

float CanvasScaler::ComputeScale(float w, float h) const {
    float s = 1.f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
        // Blend in log space, so a window twice as wide and half as tall keeps scale 1 at 0.5.
        float lw = std::log2(w / referenceResolution.x);
        float lh = std::log2(h / referenceResolution.y);
        float m = math::Clamp01(matchWidthOrHeight);
        s = std::exp2(lw + (lh - lw) * m);
    }
    return (s > 1e-4f && std::isfinite(s)) ? s : 1.f;
}

namespace {
void ResetCanvases() {
    Registry().clear();
    g_enableCounter = 0;
}
const RunState::Registrar kRunStateReset{"canvas list", &ResetCanvases};
}  // namespace

}  // namespace engine::ui
