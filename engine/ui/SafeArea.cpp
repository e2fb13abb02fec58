/*
 * Turns a safe area in pixels into anchors for a panel, and can set an artificial area from top
 * and bottom insets. Unusable input falls back to the default anchors or to an inset of 0.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

AnchorPair SafeAreaAnchors(const SafeArea& a, const Rect& px) {
    AnchorPair out;
    // Written as negated comparisons so that a NaN size is rejected too, before the divisions
    // below.
    if (!(px.width > 0) || !(px.height > 0)) return out;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.width) || !std::isfinite(a.height) ||
        a.width <= 0 || a.height <= 0) {
        Log::Warning("Safe area: the platform reported an unusable area; the full screen is used");
        return out;
    }
    // Edges become shares of the canvas rect: in a 2000 high rect at y 0, an area from 100 to 1900
    // gives 0.05 and 0.95.
    Vec2 mn{(a.x - px.x) / px.width, (a.y - px.y) / px.height};
    Vec2 mx{(a.x + a.width - px.x) / px.width, (a.y + a.height - px.y) / px.height};
    Vec2 cmn = glm::clamp(mn, Vec2(0.f), Vec2(1.f)), cmx = glm::clamp(mx, Vec2(0.f), Vec2(1.f));
    if (cmn != mn || cmx != mx) Log::Warning("Safe area: the reported area reaches outside the screen; it is cut to the screen");
    out.min = cmn;
    out.max = cmx;
    return out;
}

void FitToSafeArea(RectTransform& panel, const SafeArea& area, const Rect& canvasPixelRect) {
    AnchorPair p = SafeAreaAnchors(area, canvasPixelRect);
    panel.SetAnchors(p.min, p.max);
    // Zero offsets make the panel coincide with its anchors, whatever its pivot.
    panel.SetOffsetMin(Vec2(0.f));
    panel.SetOffsetMax(Vec2(0.f));
}

void EmulateNotch(float topInset, float bottomInset) {
    topInset = std::max(0.f, std::isfinite(topInset) ? topInset : 0.f);
    bottomInset = std::max(0.f, std::isfinite(bottomInset) ? bottomInset : 0.f);
    if (topInset == 0 && bottomInset == 0) {
        Screen::ClearSafeArea();
        return;
    }
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Insets larger than the screen leave a height of 0, not a negative one.
    float height = std::max(0.f, h - topInset - bottomInset);
    Screen::SetSafeArea({0.f, std::min(bottomInset, h), w, height});
}

}  // namespace engine::ui
