/*
 * Lays out all root canvases, finds the graphic under a pixel and builds the ordered list of 2D
 * draw commands. UpdateLayout sorts the canvases into layers, and Resolve walks each tree from the
 * root down, storing size, transform, alpha and clip on every rect transform it reaches and adding
 * graphics to the layer in paint order. Drawing reads the layers forwards and raycasts read them
 * backwards, so what is painted last is hit first. Layers hold raw pointers, so the end of a frame
 * or a destroyed object sets layerCount_ to zero until the next layout.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

float MeasureFallback(const std::string& text, float fontSize);

namespace detail {
// Goes up by one per layout pass. Resolve copies it to each node it visits, so a node with an
// older number was not reached by the latest pass.
std::uint64_t g_stamp = 0;
std::uint64_t CurrentLayoutStamp() { return g_stamp; }
}  // namespace detail

namespace {
UISystem* g_active = nullptr;  // the system that laid out last (text measuring)

/// GetComponent<RectTransform>() without the casts: the class is final, so its type names it.
RectTransform* RectTransformOf(const GameObject& go) {
    for (const auto& c : go.Components())
        if (!c->IsDestroyPending() && typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

}  // namespace


UISystem::UISystem() : events_(*this) {}

UISystem::~UISystem() {
    // MeasureText is static and goes through this pointer, so it must not outlive the system.
    if (g_active == this) g_active = nullptr;
}

UISystem& UISystem::Install() {
    Engine& e = Engine::Get();
    if (auto* s = e.FindSystem<UISystem>()) return *s;
    // One per engine, owned by it: a new engine starts without one.
    return e.AddOwnedSystem(std::make_unique<UISystem>());
}

UISystem* UISystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? e->FindSystem<UISystem>() : nullptr;
}

float UISystem::MeasureText(const std::string& text, float fontSize, bool bold) {
    UISystem* s = g_active ? g_active : Current();
    if (s && s->sink_) return s->sink_->MeasureText(text, fontSize, bold);
    return MeasureFallback(text, fontSize);
}

void UISystem::UpdateLayout() {
    g_active = this;
    ++detail::g_stamp;
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->IsRootCanvas()) roots.push_back(c);
    // A camera canvas with order 10 still comes before an overlay with order 0; the sorting order
    // counts only within the same group, and the enable order settles ties.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->GetRenderMode() == RenderMode::ScreenSpaceOverlay, bo = b->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return bo;  // camera canvases first, overlays above them
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->enableOrder_ < b->enableOrder_;
    });
    // The vector only grows, so spare layers keep their entry storage for later passes;
    // layerCount_ says how many are current.
    if (layers_.size() < roots.size()) layers_.resize(roots.size());
    layerCount_ = roots.size();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        layers_[i].canvas = roots[i];
        layers_[i].entries.clear();
        LayoutCanvas(*roots[i], layers_[i]);
    }
    // Listeners run once the whole pass is done, so they may change the tree freely.
    if (!scrollNotify_.empty()) {
        // The list is moved out first because a listener may cause another layout, which appends
        // to scrollNotify_ while this loop runs. The handles cover scroll rects destroyed by an
        // earlier listener.
        auto pending = std::move(scrollNotify_);
        scrollNotify_.clear();
        for (auto& h : pending)
            if (ScrollRect* s = h.Get()) s->onValueChanged.Raise(s->NormalizedPosition());
    }
}

void UISystem::LayoutCanvas(Canvas& canvas, Layer& layer) {
    RectTransform& rt = RectTransform::Of(canvas.GetGameObject());
    Rect px = canvas.PixelRect();
    float s = canvas.ScaleFactor();
    // A canvas of 1920 x 1080 pixels at scale factor 1.5 is 1280 x 720 units; toScreen_ below
    // multiplies by the factor again to get back to pixels.
    Vec2 size = px.Size() / s;
    // The root's rect is the canvas: driven here, whatever was set on it.
    rt.anchorMin_ = rt.anchorMax_ = Vec2(0.f);
    rt.pivot_ = Vec2(0.5f);
    rt.anchoredPosition_ = Vec2(0.f);
    rt.sizeDelta_ = size;
    rt.size_ = size;
    rt.toScreen_ = Affine2::TRS(px.Center(), 0.f, Vec2(s));
    rt.alpha_ = 1;
    rt.blocksRaycasts_ = true;
    rt.interactable_ = true;
    rt.clipped_ = false;
    Resolve(rt, nullptr, layer);
}

void UISystem::Resolve(RectTransform& rt, const RectTransform* parent, Layer& layer) {
    GameObject& go = rt.GetGameObject();
    // One pass over the components finds everything layout needs from this node.
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    LayoutGroup* group = nullptr;
    bool mask = false;
    for (const auto& part : rt.UiParts()) {
        Component* c = part.component;
        if (c->IsDestroyPending() || !c->Enabled()) continue;
        // Added before the children are visited, so a parent's graphic is painted beneath them.
        if (part.graphic) layer.entries.push_back({part.graphic, &rt});
        else if (part.group) group = part.group;
        else if (part.canvasGroup) canvasGroup = part.canvasGroup;
        else if (part.fitter) fitter = part.fitter;
        else if (part.mask) mask = true;
    }

    if (parent) {
        Vec2 pSize = parent->size_;
        // The parent's lower-left corner measured from its pivot: a 200 x 100 parent with a
        // centred pivot gives (-100, -50).
        Vec2 pMin = -pSize * parent->pivot_;
        Vec2 span = rt.anchorMax_ - rt.anchorMin_;
        if (fitter) {
            // A rect's size is its size delta plus the anchor span times the parent's size, so the
            // span is subtracted here: preferred width 120 across a full 300 parent stores -180.
            // Width is settled first because the preferred height is asked for that width.
            if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
                rt.sizeDelta_.x = PreferredSize(rt, 0, rt.size_.y) - span.x * pSize.x;
            float width = rt.sizeDelta_.x + span.x * pSize.x;
            if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
                rt.sizeDelta_.y = PreferredSize(rt, 1, width) - span.y * pSize.y;
        }
        if (rt.scroller_.WasSet())
            if (ScrollRect* sr = rt.scroller_.Get(); sr && sr->IsActiveAndEnabled()) {
                // Placed after the fitter has updated the content's size delta and before the
                // offsets are read below, so a new scroll position shows in this same pass.
                sr->PlaceContent(rt, pSize, parent->pivot_);
                if (sr->notify_) {
                    sr->notify_ = false;
                    scrollNotify_.emplace_back(sr);
                }
            }
        Vec2 rMin = pMin + rt.anchorMin_ * pSize + rt.OffsetMin();
        Vec2 rMax = pMin + rt.anchorMax_ * pSize + rt.OffsetMax();
        Vec2 pivotPos = rMin + (rMax - rMin) * rt.pivot_;
        // Offsets that cross over give a size of zero, not a negative one.
        rt.size_ = glm::max(rMax - rMin, Vec2(0.f));
        rt.toScreen_ = parent->toScreen_ * Affine2::TRS(pivotPos, rt.LocalRotationDeg(), rt.LocalScale());
        rt.alpha_ = parent->alpha_;
        rt.blocksRaycasts_ = parent->blocksRaycasts_;
        rt.interactable_ = parent->interactable_;
        rt.clipped_ = parent->clipped_;
        rt.clip_ = parent->clip_;
    }
    rt.layoutStamp_ = detail::g_stamp;
    if (rt.canvas_.Get() != layer.canvas) rt.canvas_.Reset(layer.canvas);

    // Applied on top of the values inherited above: alpha 0.5 inside a group of 0.5 gives 0.25, or
    // 0.5 when parent groups are ignored. Children then inherit the result.
    if (canvasGroup) {
        if (canvasGroup->ignoreParentGroups) {
            rt.alpha_ = canvasGroup->alpha;
            rt.blocksRaycasts_ = canvasGroup->blocksRaycasts;
            rt.interactable_ = canvasGroup->interactable;
        } else {
            rt.alpha_ *= canvasGroup->alpha;
            rt.blocksRaycasts_ = rt.blocksRaycasts_ && canvasGroup->blocksRaycasts;
            rt.interactable_ = rt.interactable_ && canvasGroup->interactable;
        }
    }
    // Needs the final size and transform of this node. Nested masks can only shrink the clip, and
    // the node's own graphics are clipped as well.
    if (mask) {
        Rect b = rt.PixelBounds();
        rt.clip_ = rt.clipped_ ? rt.clip_.Intersect(b) : b;
        rt.clipped_ = true;
    }
    // Runs once this node's size is known and before the loop below, so the children are resolved
    // with what the group has set on them.
    if (group) group->Arrange(rt);

    const Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->Owner();
        if (!child.ActiveSelf() || child.IsDestroyPending()) continue;
        // A child without a rect transform is skipped with its whole subtree, which keeps 3D
        // models out of the layout.
        if (auto* crt = RectTransformOf(child)) Resolve(*crt, &rt, layer);
    }
}

Graphic* UISystem::RaycastNow(Vec2 p) const {
    for (std::size_t li = layerCount_; li-- > 0;) {
        const Layer& layer = layers_[li];
        for (auto it = layer.entries.rbegin(); it != layer.entries.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget || !it->rect->blocksRaycasts_) continue;
            // Checked again because code that ran since the layout may have disabled or destroyed
            // the graphic.
            if (g->IsDestroyPending() || !g->IsActiveAndEnabled()) continue;
            if (it->rect->ContainsPixel(p)) return g;
        }
    }
    return nullptr;
}

Graphic* UISystem::RaycastPixel(Vec2 screenPoint) {
    UpdateLayout();
    return RaycastNow(screenPoint);
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (std::size_t i = 0; i < layerCount_; ++i) out.push_back(layers_[i].canvas);
    return out;
}

// The returned list is a member that the next call clears and refills, so copy whatever must last
// longer.
const std::vector<render::DrawCmd2D>& UISystem::BuildDrawList() {
    UpdateLayout();
    drawList_.clear();
    float winH = static_cast<float>(Screen::Height());
    for (std::size_t li = 0; li < layerCount_; ++li) {
        const Layer& layer = layers_[li];
        Handle<render::Camera> cam;
        // For overlay canvases the handle stays empty.
        if (layer.canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera) cam = layer.canvas->WorldCamera();
        for (const Entry& e : layer.entries) {
            const RectTransform& rt = *e.rect;
            if (rt.alpha_ <= 0.f || !e.graphic->IsActiveAndEnabled()) continue;
            // Fully clipped away (a tile scrolled out of its viewport): nothing to draw.
            if (rt.clipped_ && rt.clip_.Intersect(rt.PixelBounds()).Empty()) continue;
            DrawContext ctx;
            ctx.out = &drawList_;
            ctx.windowHeight = winH;
            ctx.rect = &rt;
            ctx.alpha = rt.alpha_;
            ctx.clipped = rt.clipped_;
            ctx.clip = rt.clip_;
            ctx.camera = cam;
            // Only the selectable's target graphic takes the state colour; other graphics on the
            // same node keep the default tint.
            if (auto* sel = e.rect->UiSelectable(); sel && sel->targetGraphic.Get() == e.graphic) ctx.tint = sel->StateColor();
            e.graphic->Populate(ctx);
        }
    }
    return drawList_;
}

void UISystem::PreFrame() {
    // Must come before Poll: the previous frame's end reset layerCount_, and RaycastNow finds
    // nothing without current layers.
    UpdateLayout();
    events_.Poll();
}

void UISystem::Render() {
    BuildDrawList();
    if (sink_) sink_->Submit2D(drawList_);
}

}  // namespace engine::ui
