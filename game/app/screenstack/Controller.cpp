/*
 * Carries a screen through its life together with Manager, which keeps the stack and the records.
 * Awake hands the screen over; Manager then calls SetupCanvas, CreateShield and OnActive in that
 * order, and Show if other screens are open. A screen alone on the stack is revealed by the host's
 * fade instead of Show. Show and Hide each end in a method that reports back to Manager, where the
 * callbacks and the unload run.
 */
#include "app/screenstack/Controller.h"

#include "app/screenstack/ManagerObject.h"
#include "app/screenstack/SceneAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Halvorin::ScenesManager {

namespace {
// The engine's UI layer.
constexpr int kUiLayer = 5;
}  // namespace

engine::ui::Canvas* Controller::Canvas() const { return canvases.empty() ? nullptr : canvases.front().Get(); }

// Replaces only the first canvas; further entries stay. A list filled here also keeps SetupCanvas
// from searching the children.
void Controller::SetCanvas(engine::ui::Canvas* canvas) {
    if (canvases.empty()) canvases.emplace_back(canvas);
    else canvases.front() = canvas;
}

void Controller::Awake() { Manager::OnSceneLoaded(*this); }

void Controller::OnActive(const std::any& /*data*/) {}

void Controller::Show() {
    if (SceneAnimation* anim = sceneAnimation.Get()) {
        // The callback holds a handle, so an animation that ends after the controller is gone does
        // nothing.
        engine::Handle<Controller> self(this);
        anim->Show([self] {
            if (self) self->OnEndShowAnim();
        });
    } else {
        OnEndShowAnim();
    }
}

void Controller::OnKeyBack() { Manager::Close(this); }

void Controller::OnValidate() {
    if (!sceneAnimation) {
        if (auto* found = GetGameObject().GetComponentInChildren<SceneAnimation>(true)) {
            sceneAnimation = found;
            engine::Log::Info("Auto assign SceneAnimation '" + found->GetGameObject().Name() + "' to '" +
                              GetGameObject().Name() + "'");
        }
    }
    if (m_Canvas) {
        engine::Log::Error(SceneName() +
                           ": Field 'Canvas' has been deprecated. Set reference to scene's canvas in 'Canvases' instead.");
    }
}

void Controller::Hide() {
    // A screen hides once: a second hide would run its callbacks and its unload again.
    if (hideStarted_) return;
    hideStarted_ = true;
    if (SceneAnimation* anim = sceneAnimation.Get()) {
        engine::Handle<Controller> self(this);
        anim->Hide([self] {
            if (self) self->OnEndHideAnim();
        });
    } else {
        OnEndHideAnim();
    }
    if (SceneAnimation* shield = m_Shield.Get()) shield->Hide(nullptr);
}

void Controller::OnEndShowAnim() {
    if (hideStarted_) return;  // closed before its show ended: the hide owns the shield now
    Manager::OnShown(*this);
}

void Controller::OnEndHideAnim() {
    // Manager::OnHidden unloads the scene, so a repeated end report must not reach it.
    if (hidden_) return;
    hidden_ = true;
    Manager::OnHidden(*this);
}

void Controller::SetupCanvas(int sortingOrder) {
    if (canvases.empty()) {
        for (auto* c : GetGameObject().GetComponentsInChildren<engine::ui::Canvas>(true)) canvases.emplace_back(c);
    }
    ManagerObject* host = Manager::Object();
    for (auto& h : canvases) {
        engine::ui::Canvas* canvas = h.Get();
        if (!canvas || canvas->WorldCamera().Get()) continue;  // a canvas with its own camera keeps it
        // Zero counts as unset: an order the canvas already has stays. Manager passes an added
        // screen the top screen's order plus a step, so with a step of 10 a popup over order 0
        // gets 10 and the next one 20.
        if (canvas->SortingOrder() == 0) canvas->SetSortingOrder(sortingOrder);
        if (host && host->UICameraHandle()) canvas->SetWorldCamera(host->UICameraHandle());
    }
}

// Has to run after SetupCanvas, since the sorting order set there decides whether the screen gets
// a shield.
void Controller::CreateShield() {
    engine::ui::Canvas* first = Canvas();
    if (!first || first->SortingOrder() < 1) return;  // main screens get no shield
    if (SceneAnimation* own = m_Shield.Get()) {
        own->Show(nullptr);
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("Shield", &first->GetTransform());
    go->SetLayer(kUiLayer);
    go->GetTransform().SetSiblingIndex(0);  // behind everything else on the canvas
    go->GetTransform().SetLocalScale(engine::Vec3(1.f));
    engine::Vec3 p = go->GetTransform().LocalPosition();
    go->GetTransform().SetLocalPosition({p.x, p.y, 0.f});
    auto& rt = engine::ui::RectTransform::Of(*go);
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.SetPivot({0.5f, 0.5f});
    // Reaches 2 units past the canvas on each side.
    rt.SetOffsetMin({-2.f, -2.f});
    rt.SetOffsetMax({2.f, 2.f});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->color = Manager::ShieldColor;
    image->raycastTarget = true;  // catches the touches meant for the screens below
}

void Controller::HoldTimePause() {
    // A screen has one hold at most, so a single release ends it however often this was called.
    if (!timePause_.Held()) timePause_ = engine::TimeScaleArbiter::HoldPause(GetGameObject().Name());
}

void Controller::ReleaseTimePause() { timePause_.Release(); }

// Also reached by screens taken away without a Close, such as by a main-screen change: their pause
// and shield holds end here. Overrides must call this base.
void Controller::OnDestroy() {
    timePause_.Release();
    Manager::OnControllerDestroyed(*this);
}

}  // namespace Halvorin::ScenesManager
