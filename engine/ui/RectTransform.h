#pragma once
// The placement of a UI node inside its parent's rectangle, as anchors (a
// share of the parent's size), a pivot, and offsets from the anchors. y is
// up. offsetMin/offsetMax are the corners' distances from the anchor points;
// anchoredPosition/sizeDelta are the same numbers seen from the pivot. The
// node's local scale and rotation (about z) are its Transform's; its sibling
// order is the Transform's child order.
//
// The geometry (rect, map to canvas pixels, clip) is computed by the UI
// system's layout pass, which runs before input and before drawing;
// UISystem::UpdateLayout() forces it after changes made in the same frame.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine {
namespace render { class Camera; }
}

namespace engine::ui {

class Canvas;
class ScrollRect;
class Graphic;
class LayoutGroup;
class CanvasGroup;
class ContentSizeFitter;
class Selectable;

class RectTransform final : public Component {
public:
    /// The rect transform of `go`, added when missing.
    static RectTransform& Of(GameObject& go);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    Vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vec2(1.f) - pivot_); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    /// Stretches over the whole parent with the given margins (offsets).
    void Stretch(Vec2 offsetMin = Vec2(0.f), Vec2 offsetMax = Vec2(0.f));
    /// Point anchors at `anchor`, with the pivot there too, a size and a position.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.f));
    /// Sets the size along x (0) or y (1) keeping the anchors (uses the parent's last laid-out size).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Local scale and z rotation, stored on the Transform.
    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 s);
    float LocalRotationDeg() const;
    void SetLocalRotationDeg(float deg);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // --- results of the last layout ------------------------------------------
    // "Canvas pixels" are window pixels with the origin at the bottom-left and
    // y up (the UI's own space); "screen points" are window pixels with the
    // origin at the top-left, as the input module and cameras report them.

    /// The rectangle in local space (origin at the pivot).
    Rect LocalRect() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y, size_.x, size_.y}; }
    Vec2 Size() const { return size_; }
    /// Local space to canvas pixels.
    const Affine2& LocalToCanvasPixels() const { return toScreen_; }
    /// The pivot in canvas pixels.
    Vec2 PixelPosition() const { return toScreen_.Apply(Vec2(0.f)); }
    /// Corners in canvas pixels: bottom-left, top-left, top-right, bottom-right.
    void GetPixelCorners(Vec2 out[4]) const;
    /// Axis-aligned bounds in canvas pixels.
    Rect PixelBounds() const { return TransformBounds(toScreen_, LocalRect()); }
    /// The root canvas this node was laid out under in the last pass (nullptr when none).
    Canvas* LaidOutCanvas() const;
    /// Laid out in the last pass (active under an enabled root canvas).
    bool IsLaidOut() const;
    /// Canvas pixels to this node's local space; false when the node is scaled to nothing.
    bool PixelToLocal(Vec2 canvasPixel, Vec2& local) const;
    Vec2 LocalToPixel(Vec2 local) const { return toScreen_.Apply(local); }
    /// A canvas pixel inside this node's rect and inside every clipping viewport above it.
    bool ContainsPixel(Vec2 canvasPixel) const;
    /// The pivot as a screen point (top-left origin).
    Vec2 ScreenPosition() const;
    /// A screen point (top-left origin) inside the rect and every clipping viewport above it.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// Canvas-group state down the tree, and the clip of enclosing viewports (canvas pixels).
    float GroupAlpha() const { return alpha_; }
    bool GroupBlocksRaycasts() const { return blocksRaycasts_; }
    bool GroupInteractable() const { return interactable_; }
    bool IsClipped() const { return clipped_; }
    Rect ClipRect() const { return clip_; }

    void OnCloned(const CloneMap& map) override;

private:
    friend class UISystem;
    friend class ScrollRect;
    friend class LayoutGroup;
    friend class HorizontalOrVerticalLayoutGroup;
    friend class GridLayoutGroup;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.f};
    Vec2 sizeDelta_{100.f, 100.f};

    // The scroll view this node is the content of (it positions the node in layout).
    Handle<ScrollRect> scroller_;

    // Layout results.
    Vec2 size_{0.f};
    Affine2 toScreen_;
    bool clipped_ = false;
    Rect clip_;  // canvas pixels
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    std::uint64_t layoutStamp_ = 0;
    Handle<Canvas> canvas_;

    // The object's other components layout and drawing look for, found again
    // only when its component list changes (the casts cost more than the layout).
    // The list is known unchanged while every component sits at the same address
    // with the same type: what the parts say depends on nothing else.
    struct UiPart {
        Component* component = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* group = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        Selectable* selectable = nullptr;
        bool mask = false;
    };
    std::vector<UiPart> uiParts_;
    std::vector<std::pair<const Component*, const std::type_info*>> uiPartsSeen_;
    const std::vector<UiPart>& UiParts();
    /// As GetComponent<Selectable>(), from the parts.
    Selectable* UiSelectable();
};

/// A screen point (top-left origin, as cameras and the input module give it)
/// to a node's local point. Every canvas is a flat plane facing its view, so
/// the camera (the canvas's UI camera, or none for an overlay) changes nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const render::Camera* camera, Vec2& localPoint);
/// Screen points (top-left origin) to canvas pixels (bottom-left origin) and back.
Vec2 WindowToCanvasPixel(Vec2 screenPoint);
Vec2 CanvasPixelToWindow(Vec2 canvasPixel);

}  // namespace engine::ui
