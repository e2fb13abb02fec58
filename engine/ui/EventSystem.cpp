#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {

enum class Want { Pointer, Drag, Scroll };

/// The first UI behaviour at or above `start` that wants the event.
UIBehaviour* FindHandler(GameObject& start, Want want) {
    for (Transform* t = &start.GetTransform(); t; t = t->Parent()) {
        GameObject& go = t->Owner();
        for (auto& sp : go.Components()) {
            auto* b = dynamic_cast<UIBehaviour*>(sp.get());
            if (!b || b->IsDestroyPending() || !b->IsActiveAndEnabled()) continue;
            bool ok = want == Want::Pointer ? b->WantsPointer() : want == Want::Drag ? b->WantsDrag() : b->WantsScroll();
            if (ok) return b;
        }
    }
    return nullptr;
}

}  // namespace

PointerEventData EventSystem::MakeData(Vec2 p) const {
    PointerEventData d;
    d.position = p;
    d.pixelPosition = WindowToCanvasPixel(p);
    d.pressPosition = WindowToCanvasPixel(pressPos_);
    Vec2 prev = WindowToCanvasPixel(lastPos_);
    d.delta = d.pixelPosition - prev;
    d.dragging = dragging_;
    return d;
}

Graphic* EventSystem::Raycast(Vec2 windowPixels) { return ui_.RaycastPixel(WindowToCanvasPixel(windowPixels)); }

void EventSystem::PointerDown(Vec2 p) {
    ui_.UpdateLayout();
    DoPointerDown(p);
}
void EventSystem::PointerMove(Vec2 p) {
    ui_.UpdateLayout();
    DoPointerMove(p);
}
void EventSystem::PointerUp(Vec2 p) {
    ui_.UpdateLayout();
    DoPointerUp(p);
}

void EventSystem::DoPointerDown(Vec2 p) {
    if (pressed_) {
        // A second press without a release (a lost event): end the first without a click.
        eligibleForClick_ = false;
        DoPointerUp(lastPos_);
    }
    pressed_ = true;
    eligibleForClick_ = true;
    dragging_ = false;
    pressPos_ = lastPos_ = p;
    Graphic* hit = ui_.RaycastNow(WindowToCanvasPixel(p));
    UIBehaviour* press = hit ? FindHandler(hit->GetGameObject(), Want::Pointer) : nullptr;
    UIBehaviour* drag = hit ? FindHandler(hit->GetGameObject(), Want::Drag) : nullptr;
    pressTarget_.Reset(press);
    dragTarget_.Reset(drag);
    if (UIBehaviour* sel = selected_.Get(); sel && sel != press) SetSelected(nullptr);
    if (press) press->OnPointerDown(MakeData(p));
}

void EventSystem::DoPointerMove(Vec2 p) {
    PointerEventData d = MakeData(p);
    lastPos_ = p;
    if (!pressed_) return;
    UIBehaviour* drag = dragTarget_.Get();
    if (!dragging_ && drag && glm::length(p - pressPos_) >= dragThreshold) {
        dragging_ = true;
        eligibleForClick_ = false;
        d.dragging = true;
        drag->OnBeginDrag(d);
    }
    if (dragging_)
        if (UIBehaviour* dt = dragTarget_.Get()) dt->OnDrag(d);
}

void EventSystem::DoPointerUp(Vec2 p) {
    if (!pressed_) return;
    if (p != lastPos_) DoPointerMove(p);
    PointerEventData d = MakeData(p);
    lastPos_ = p;
    UIBehaviour* press = pressTarget_.Get();
    // Decide the click before any handler runs (they may change the tree).
    bool click = false;
    if (press && eligibleForClick_) {
        Graphic* hit = ui_.RaycastNow(WindowToCanvasPixel(p));
        click = hit && FindHandler(hit->GetGameObject(), Want::Pointer) == press;
    }
    bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    Handle<UIBehaviour> dragTarget = dragTarget_;
    pressTarget_.Reset();
    dragTarget_.Reset();
    if (press) press->OnPointerUp(d);
    if (click)
        if (UIBehaviour* p2 = Handle<UIBehaviour>(press).Get()) p2->OnPointerClick(d);
    if (wasDragging)
        if (UIBehaviour* dt = dragTarget.Get()) dt->OnEndDrag(d);
}

void EventSystem::Scroll(Vec2 p, float wheelDelta) {
    if (wheelDelta == 0) return;
    ui_.UpdateLayout();
    Graphic* hit = ui_.RaycastNow(WindowToCanvasPixel(p));
    if (UIBehaviour* s = hit ? FindHandler(hit->GetGameObject(), Want::Scroll) : nullptr) s->OnScroll(wheelDelta);
}

void EventSystem::TextInput(const std::string& utf8) {
    if (utf8.empty()) return;
    if (UIBehaviour* s = selected_.Get(); s && s->WantsTextInput()) s->OnTextInput(utf8);
}

void EventSystem::Key(UIKey key) {
    if (UIBehaviour* s = selected_.Get()) s->OnKey(key);
}

void EventSystem::SetSelected(UIBehaviour* b) {
    UIBehaviour* old = selected_.Get();
    if (old == b) return;
    selected_.Reset(b);
    if (old) old->OnDeselect();
    if (b) b->OnSelect();
}

bool EventSystem::WantsTextInput() const {
    UIBehaviour* s = selected_.Get();
    return s && s->WantsTextInput();
}

void EventSystem::Reset() {
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressTarget_.Reset();
    dragTarget_.Reset();
    selected_.Reset();
    last_ = {};
}

void EventSystem::Poll() {
    if (pointerSource_) {
        PointerSample s = pointerSource_();
        if (s.held && !last_.held) {
            DoPointerDown(s.position);
        } else if (s.held && s.position != last_.position) {
            DoPointerMove(s.position);
        } else if (!s.held && last_.held) {
            DoPointerUp(s.position);
        } else if (s.position != last_.position) {
            DoPointerMove(s.position);
        }
        last_ = s;
    }
    if (textSource_) {
        TextSample t = textSource_();
        if (!t.typed.empty()) TextInput(t.typed);
        if (t.backspace) Key(UIKey::Backspace);
        if (t.submit) Key(UIKey::Enter);
    }
}

}  // namespace engine::ui
