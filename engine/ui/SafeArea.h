#pragma once
// Keeping content inside the screen's safe area (clear of notches and system
// bars): the safe area comes from the platform (engine::Screen; the whole
// window on the desktop) and is turned into anchors of a panel.
#include "engine/core/Screen.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class RectTransform;

struct AnchorPair {
    Vec2 min{0.f};
    Vec2 max{1.f};
};

/// Anchors of the safe area inside a canvas's pixel rect (both bottom-left
/// origin). Values are kept within 0..1; an empty canvas gives the full rect.
AnchorPair SafeAreaAnchors(const SafeArea& area, const Rect& canvasPixelRect);
/// Sets a panel's anchors to the safe area with zero offsets.
void FitToSafeArea(RectTransform& panel, const SafeArea& area, const Rect& canvasPixelRect);
/// Debug option: pretends the screen has a notch of `topInset` pixels and a
/// bottom bar of `bottomInset` pixels (0, 0 restores the full screen).
void EmulateNotch(float topInset, float bottomInset = 0.f);

}  // namespace engine::ui
