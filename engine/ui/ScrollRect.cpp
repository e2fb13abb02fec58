/*
 * Moves a content rect inside a viewport and reports its position as 0..1 on both axes. Drags and
 * wheel steps write the content's anchored position unclamped, while the normalised setters just
 * park a value in pending_. PlaceContent settles both at layout: it applies the parked value,
 * clamps the content to the viewport and caches the two rects that Normalized reads.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScrollRect::SetContent(RectTransform* content) {
    // Another ScrollRect may have claimed the old content since, so its back link is cleared only
    // if it still points here.
    if (RectTransform* old = content_.Get())
        if (old->scroller_.Get() == this) old->scroller_.Reset();
    content_.Reset(content);
    if (content) content->scroller_.Reset(this);
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetRectTransform();
}

float ScrollRect::Normalized(int axis) const {
    // A parked position is reported at once, before layout has moved the content.
    if (pending_[axis]) return pendingValue_[axis];
    float hidden = lastContent_.Size()[axis] - lastView_.Size()[axis];
    if (hidden <= 0.001f) return axis == 1 ? 1.f : 0.f;  // everything shows: pinned to the top / left
    // With a view of 100 and content of 300, hidden is 200; content starting 200 below the view's
    // bottom edge gives 1, the top end.
    return math::Clamp01((lastView_.Min()[axis] - lastContent_.Min()[axis]) / hidden);
}

void ScrollRect::SetNormalized(int axis, float v) {
    if (!std::isfinite(v)) return;
    pending_[axis] = true;
    pendingValue_[axis] = math::Clamp01(v);
}

float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }

void ScrollRect::PlaceContent(RectTransform& c, Vec2 viewSize, Vec2 viewPivot) {
    Rect view{-viewSize.x * viewPivot.x, -viewSize.y * viewPivot.y, viewSize.x, viewSize.y};
    // The content's rect in the viewport's space, from its anchors and offsets.
    auto contentRect = [&] {
        Vec2 refMin = view.Min() + c.anchorMin_ * viewSize;
        Vec2 refMax = view.Min() + c.anchorMax_ * viewSize;
        return Rect::MinMax(refMin + c.OffsetMin(), refMax + c.OffsetMax());
    };
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            // A disabled axis drops its parked value, so it cannot take effect if the axis is
            // enabled later.
            pending_[axis] = false;
            continue;
        }
        Rect cr = contentRect();
        float hidden = cr.Size()[axis] - view.Size()[axis];
        float cMin = cr.Min()[axis];
        float target = cMin;
        if (pending_[axis]) {
            target = view.Min()[axis] - pendingValue_[axis] * hidden;
            pending_[axis] = false;
        }
        if (hidden > 0) {
            // The content's low edge may lie between the view's low edge and `hidden` below it, so
            // no gap opens at either end.
            target = std::clamp(target, view.Min()[axis] - hidden, view.Min()[axis]);
        } else {
            // Shorter than the viewport: keep the top (vertical) or the left end (horizontal) in place.
            target = axis == 1 ? view.Max()[axis] - cr.Size()[axis] : view.Min()[axis];
        }
        c.anchoredPosition_[axis] += target - cMin;
    }
    lastContent_ = contentRect();
    lastView_ = view;
    Vec2 now = NormalizedPosition();
    if (now != lastNotified_) {
        // The initial -1 means nothing was recorded yet: the first layout stores the position
        // without flagging a change.
        if (lastNotified_.x >= 0) notify_ = true;
        lastNotified_ = now;
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content_.Get();
    RectTransform* v = ViewRect();
    // From where the press began, so the drag threshold's distance is not lost.
    if (!c || !v || !v->PixelToLocal(e.pressPosition, dragStartLocal_)) return;
    dragStartContentPos_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content_.Get();
    RectTransform* v = ViewRect();
    Vec2 local;
    if (!dragging_ || !c || !v || !v->PixelToLocal(e.pixelPosition, local)) return;
    Vec2 pos = c->AnchoredPosition();
    // Measured from the drag's start, so pointer travel past an end must be undone before the
    // content moves back.
    Vec2 moved = dragStartContentPos_ + (local - dragStartLocal_);
    if (horizontal) pos.x = moved.x;
    if (vertical) pos.y = moved.y;
    c->SetAnchoredPosition(pos);
}

void ScrollRect::OnScroll(float wheelDelta) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vec2 pos = c->AnchoredPosition();
    // A positive delta lowers the content, bringing its top end into view; the horizontal axis
    // gets the wheel when vertical is off.
    if (vertical) pos.y -= wheelDelta * scrollSensitivity;
    else if (horizontal) pos.x += wheelDelta * scrollSensitivity;
    c->SetAnchoredPosition(pos);
}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
    dragging_ = false;
    notify_ = false;
}

}  // namespace engine::ui
