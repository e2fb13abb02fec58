#pragma once
// A root of UI drawn over the view. Canvases draw and take touches in sort
// order (higher on top); overlay canvases come above camera canvases, as the
// UI camera draws before the overlay pass. A canvas covers the whole window
// (its pixel rect); with a CanvasScaler its units follow a reference
// resolution. A canvas nested inside another is laid out as part of its parent.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Geometry.h"

namespace engine {
namespace render { class Camera; }
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Component {
public:
    Canvas();

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// The camera that draws a camera canvas (its 3D models); empty for overlays.
    const Handle<render::Camera>& WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Handle<render::Camera>& camera) {
        worldCamera_ = camera;
        if (camera.WasSet()) renderMode_ = RenderMode::ScreenSpaceCamera;
    }

    /// The window area the canvas covers, in pixels (bottom-left origin).
    Rect PixelRect() const;
    /// Canvas units to pixels (1 without a scaler).
    float ScaleFactor() const;
    bool IsRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Enabled canvases, in the order they were enabled (nested ones included).
    static std::vector<Canvas*> ActiveCanvases();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Handle<render::Camera> worldCamera_;
    std::uint64_t enableOrder_ = 0;
    friend class UISystem;
};

/// Scales a canvas's units with the window size.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                // ConstantPixelSize
    Vec2 referenceResolution{800.f, 600.f};  // ScaleWithScreenSize
    /// 0 follows the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.f;

    float ComputeScale(float screenWidth, float screenHeight) const;
};

/// Alpha and touch switches for a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = math::Clamp01(a); }
};

}  // namespace engine::ui
