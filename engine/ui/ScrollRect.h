#pragma once
// A scroll view: a viewport that clips (RectMask2D) and a content node moved
// by drags and the mouse wheel, kept inside the viewport's bounds. The
// normalised position runs from 0 (bottom or left end shown) to 1 (top or
// right end shown).
#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Clips the drawing and the touches of its subtree to its rect.
class RectMask2D final : public Component {};

class ScrollRect final : public UIBehaviour {
public:
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units moved per wheel step.
    float scrollSensitivity = 40.f;
    /// Raised with the normalised position after it changed by a drag or the wheel.
    Event<Vec2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetContent(RectTransform* content);
    void SetViewport(RectTransform* viewport) { viewport_.Reset(viewport); }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

    bool WantsDrag() const override { return true; }
    bool WantsScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { dragging_ = false; }
    void OnScroll(float wheelDelta) override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class UISystem;
    /// Called by layout once the content's size is known: applies a pending
    /// position and keeps the content inside the viewport.
    void PlaceContent(RectTransform& content, Vec2 viewSize, Vec2 viewPivot);
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    RectTransform* ViewRect() const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool pending_[2] = {false, false};
    float pendingValue_[2] = {0, 0};
    // Content and viewport bounds in the viewport's space from the last layout.
    Rect lastContent_;
    Rect lastView_;
    bool dragging_ = false;
    bool notify_ = false;
    Vec2 lastNotified_{-1.f};
    Vec2 dragStartLocal_{0.f};
    Vec2 dragStartContentPos_{0.f};
};

}  // namespace engine::ui
