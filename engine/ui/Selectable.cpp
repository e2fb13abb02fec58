/*
 * Turns presses, clicks and drags into state changes of buttons, toggles and sliders, gated by
 * IsInteractable. Slider input and changes of range or rounding go through Set, which cleans the
 * value, moves the visuals and then raises the event. Toggle likewise updates its graphic first,
 * so listeners find the new state in place.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    auto* rt = GetRectTransform();
    return !rt || rt->GroupInteractable();
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested at the click, so a button disabled during the press raises nothing.
    if (IsInteractable()) onClick.Raise();
}

// --- Toggle ----------------------------------------------------------------------

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ApplyGraphic();
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    // Applied even when the value is the same, which brings a graphic switched elsewhere back in
    // line.
    isOn_ = on;
    ApplyGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ApplyGraphic() {
    if (GameObject* g = graphic.Get())
        if (g->ActiveSelf() != isOn_) g->SetActive(isOn_);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(graphic);
}

// --- Slider ----------------------------------------------------------------------

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Cleaning the value again may change it and raise the event: 5 becomes 3 when the range
    // shrinks to 0..3.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

// Rounding comes before clamping, so a fractional end can bring a fraction back, which the last
// step removes: in 0.5..3.5, 3.6 rounds to 4, clamps to 3.5 and ends as 3. Non-finite input
// becomes the minimum.
float Slider::Clean(float v) const {
    if (!std::isfinite(v)) v = min_;
    if (whole_) v = std::round(v);
    v = std::clamp(v, min_, max_);
    // A whole-number range with fractional ends still lands on whole numbers inside it.
    if (whole_ && v != std::round(v)) v = v < min_ + 0.5f ? std::ceil(min_) : std::floor(max_);
    return v;
}

void Slider::Set(float v, bool notify) {
    float c = Clean(v);
    bool changed = c != value_;
    value_ = c;
    ApplyVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // A range of zero width gives 0 instead of dividing by zero.
    if (max_ - min_ <= 0) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * math::Clamp01(t)); }

// Runs from Set, so a new direction shows after the next Set. At 0.3 from right to left, the fill
// spans 0.7..1 and the handle sits at 0.7.
void Slider::ApplyVisuals() {
    float t = NormalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* f = fillRect.Get()) {
        Vec2 mn(0.f), mx(1.f);
        if (reverse) mn[axis] = 1.f - t;
        else mx[axis] = t;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vec2 mn(0.f), mx(1.f);
        mn[axis] = mx[axis] = reverse ? 1.f - t : t;
        h->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vec2 canvasPixel) {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsInteractable()) return;
    Vec2 local;
    if (!rt->PixelToLocal(canvasPixel, local)) return;
    ui::Rect r = rt->LocalRect();
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // Measured from the rect's own edge: r.x -100, width 200 and local.x -50 give 0.25, or 0.75
    // when reversed. SetNormalizedValue clamps pointers beyond the ends.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.pixelPosition);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.pixelPosition); }

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

}  // namespace engine::ui
