/*
 * Converts anchor and offset edits into the stored position and size, answers geometry queries and
 * caches the node's UI components. The setters change only the placement fields or the Transform,
 * while size_, toScreen_ and the clip are just read here, so queries keep answering from the last
 * layout until another pass runs. Hit tests flip a window point into canvas pixels, check the
 * clip, and then go through the inverse of toScreen_ into local space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace detail {
std::uint64_t CurrentLayoutStamp();
}

RectTransform* UIBehaviour::GetRectTransform() const { return GetComponent<RectTransform>(); }

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

// Moves the lower-left corner and leaves OffsetMax unchanged: the size shrinks by the offset and
// the position moves by the share of it beyond the pivot. With pivot 0.5, raising the corner by 10
// takes 10 off sizeDelta and adds 5 to the position.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vec2(1.f) - pivot_);
}

// The mirror case: the upper-right corner moves and OffsetMin stays, so the position shifts by
// offset times pivot.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
}

void RectTransform::Stretch(Vec2 omin, Vec2 omax) {
    anchorMin_ = Vec2(0.f);
    anchorMax_ = Vec2(1.f);
    // Each setter preserves the other corner, so sizeDelta ends as omax - omin. Margins of (10,
    // 10) and (-10, -10) store (-20, -20), which is 20 smaller than the parent on both axes.
    SetOffsetMin(omin);
    SetOffsetMax(omax);
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = position;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0;
    if (Transform* p = GetTransform().Parent())
        if (auto* prt = p->Owner().GetComponent<RectTransform>()) parentSize = prt->size_[axis];
    // The anchors already contribute their share of the parent, so only the rest is stored. For
    // size 300 in a 400 wide parent with anchors at 0.25 and 0.75, sizeDelta is 100. Without a
    // parent rect the share is 0 and the size is stored as given.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
}

Vec2 RectTransform::LocalScale() const {
    const Vec3& s = GetTransform().LocalScale();
    return {s.x, s.y};
}

void RectTransform::SetLocalScale(Vec2 s) {
    // The Transform's z scale is carried over, as the UI sets only x and y.
    GetTransform().SetLocalScale({s.x, s.y, GetTransform().LocalScale().z});
}

float RectTransform::LocalRotationDeg() const {
    const Quat& q = GetTransform().LocalRotation();
    // An unrotated node returns exactly 0 and skips the trigonometry. Other results lie between
    // -180 and 180 degrees, so an angle set as 270 reads back as about -90.
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    // Angle about z of the rotated x axis (the UI only turns in its plane).
    Vec3 x = q * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x) * math::kRad2Deg;
}

void RectTransform::SetLocalRotationDeg(float deg) { GetTransform().SetLocalRotation(math::Euler(0, 0, deg)); }

int RectTransform::GetSiblingIndex() const { return GetTransform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { GetTransform().SetSiblingIndex(index); }

void RectTransform::GetPixelCorners(Vec2 out[4]) const {
    ui::Rect r = LocalRect();
    out[0] = toScreen_.Apply({r.XMin(), r.YMin()});
    out[1] = toScreen_.Apply({r.XMin(), r.YMax()});
    out[2] = toScreen_.Apply({r.XMax(), r.YMax()});
    out[3] = toScreen_.Apply({r.XMax(), r.YMin()});
}

Canvas* RectTransform::LaidOutCanvas() const { return IsLaidOut() ? canvas_.Get() : nullptr; }
// Stamp 0 marks a node that no pass has reached. A node left out of the latest pass keeps an older
// stamp and stops counting as laid out, without anything having to reset it.
bool RectTransform::IsLaidOut() const { return layoutStamp_ != 0 && layoutStamp_ == detail::CurrentLayoutStamp(); }

// On failure `local` is left untouched, so callers have to test the result before using it.
bool RectTransform::PixelToLocal(Vec2 p, Vec2& local) const {
    Affine2 inv;
    if (!toScreen_.Inverse(inv)) return false;
    local = inv.Apply(p);
    return true;
}

bool RectTransform::ContainsPixel(Vec2 p) const {
    // The clip is kept in canvas pixels, so it is tested before the point is converted to local
    // space.
    if (clipped_ && !clip_.Contains(p)) return false;
    Vec2 local;
    if (!PixelToLocal(p, local)) return false;
    return LocalRect().Contains(local);
}

Vec2 RectTransform::ScreenPosition() const { return CanvasPixelToWindow(PixelPosition()); }
bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const { return ContainsPixel(WindowToCanvasPixel(screenPoint)); }

void RectTransform::OnCloned(const CloneMap& map) {
    map.Remap(scroller_);
    uiParts_.clear();  // they name the original's components
    uiPartsSeen_.clear();
}

// Compares address and dynamic type in list order, so adding, removing or reordering components
// rebuilds the cache. The type check catches a new component of another type allocated at a freed
// address. Enabled and destroy-pending states are not part of the key, so users of the parts test
// those themselves.
const std::vector<RectTransform::UiPart>& RectTransform::UiParts() {
    const auto& components = GetGameObject().Components();
    bool same = components.size() == uiPartsSeen_.size();
    for (std::size_t i = 0; same && i < components.size(); ++i)
        same = uiPartsSeen_[i].first == components[i].get() && uiPartsSeen_[i].second == &typeid(*components[i]);
    if (same) return uiParts_;
    uiParts_.clear();
    uiPartsSeen_.clear();
    for (const auto& sp : components) {
        Component* c = sp.get();
        uiPartsSeen_.emplace_back(c, &typeid(*c));
        // The node itself is recorded as seen, to keep the two lists comparable, but is never a
        // part.
        if (c == this) continue;
        UiPart part;
        part.component = c;
        part.graphic = dynamic_cast<Graphic*>(c);
        part.group = dynamic_cast<LayoutGroup*>(c);
        part.canvasGroup = dynamic_cast<CanvasGroup*>(c);
        part.fitter = dynamic_cast<ContentSizeFitter*>(c);
        part.selectable = dynamic_cast<Selectable*>(c);
        part.mask = dynamic_cast<RectMask2D*>(c) != nullptr;
        if (part.graphic || part.group || part.canvasGroup || part.fitter || part.selectable || part.mask)
            uiParts_.push_back(part);
    }
    return uiParts_;
}

Selectable* RectTransform::UiSelectable() {
    // As GetComponent<Selectable>(): the first one not being destroyed, enabled or not.
    for (const auto& part : UiParts())
        if (part.selectable && !part.component->IsDestroyPending()) return part.selectable;
    return nullptr;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const render::Camera*, Vec2& localPoint) {
    return rect.PixelToLocal(WindowToCanvasPixel(screenPoint), localPoint);
}

// The flip is its own inverse, so both directions share one formula: at height 1080, y 100 becomes
// 980 and back.
Vec2 WindowToCanvasPixel(Vec2 p) { return {p.x, static_cast<float>(Screen::Height()) - p.y}; }
Vec2 CanvasPixelToWindow(Vec2 p) { return {p.x, static_cast<float>(Screen::Height()) - p.y}; }

}  // namespace engine::ui
