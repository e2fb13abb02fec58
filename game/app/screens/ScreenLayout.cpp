#include "app/screens/ScreenLayout.h"

#include "app/anim/SimpleAnimObject.h"
#include "app/anim/SimpleAnimScale.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/SceneAnimation.h"
#include "app/util/ButtonClickFeedback.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::ScenesManager::layout {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kUiLayer = 5;
}

ScreenLayout Build(GameObject& root, Controller& controller, const std::string& title, const std::string& body,
                   Vec2 panelSize, bool animated, bool fullScreen) {
    ScreenLayout out;
    out.root = &root;
    out.canvas = CreateCanvas("Canvas", 0, {kReferenceWidth, kReferenceHeight}, &root.GetTransform());
    out.canvas->GetGameObject().SetLayer(kUiLayer);
    if (auto* scaler = out.canvas->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = 0.5f;
    Transform* canvasT = &out.canvas->GetTransform();

    Image* panel = CreateImage(canvasT, "Panel", kPanelColor, panelSize);
    out.panel = panel->GetComponent<RectTransform>();
    if (fullScreen) out.panel->Stretch();
    else out.panel->Place({0.5f, 0.5f}, panelSize);

    const float inner = (fullScreen ? kReferenceWidth : panelSize.x) - 48.f;
    out.title = CreateText(&panel->GetTransform(), "Title", title, 34.f, {inner, 56.f});
    out.title->bold = true;
    out.title->color = Color::White();
    out.title->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {inner, 56.f}, {0.f, -28.f});

    const float bodyHeight = (fullScreen ? kReferenceHeight * 0.5f : panelSize.y) - 200.f;
    out.body = CreateText(&panel->GetTransform(), "Message", body, 24.f, {inner, bodyHeight > 60.f ? bodyHeight : 60.f});
    out.body->color = Color(0.9f, 0.92f, 0.95f, 1.f);
    out.body->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {inner, bodyHeight > 60.f ? bodyHeight : 60.f},
                                                   {0.f, -96.f});

    if (animated) {
        GameObject& p = panel->GetGameObject();
        auto* scale = p.AddComponent<SimpleAnimation::SimpleAnimScale>();
        scale->triggerAnim = SimpleAnimation::TimeTriggerAnim::NotSet;
        scale->timeDuration = 0.2f;
        scale->ignoreTimeScale = true;
        auto* group = p.AddComponent<SimpleAnimation::SimpleAnimObject>();
        auto* anim = p.AddComponent<SceneAnimation>();
        anim->animObject = group;
        controller.sceneAnimation = anim;
    }
    controller.SetCanvas(out.canvas);
    return out;
}

Button* AddButton(RectTransform& panel, const std::string& name, const std::string& label, Vec2 position, Vec2 size,
                  const Color& color) {
    Button* b = CreateButton(&panel.GetTransform(), name, label, size);
    b->GetComponent<RectTransform>()->Place({0.5f, 0.f}, size, position);
    if (auto* g = b->targetGraphic.Get()) g->color = color;
    if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
        t->color = Color::White();
        t->fontSize = 28.f;
    }
    b->GetGameObject().AddComponent<ButtonClickFeedback>();
    return b;
}

}  // namespace Halvorin::ScenesManager::layout
