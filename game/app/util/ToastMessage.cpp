/*
 * Builds a message canvas from code and shows copies of it for a limited time. The template must
 * be registered before ShowMessage can instantiate it, write the text and schedule the copy's
 * destruction. The close button, wired up in Awake, destroys the same object earlier.
 */
#include "app/util/ToastMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::Utils {

std::string ToastMessage::templatePath = ToastMessage::kTemplatePath;

void ToastMessage::Awake() {
    // A button assigned beforehand is kept; the search through the children is only the fallback.
    if (!button) button = GetGameObject().GetComponentInChildren<engine::ui::Button>(true);
    if (auto* b = button.Get()) {
        engine::GameObject* go = &GetGameObject();
        b->onClick.Add(this, [go] { engine::Destroy(go); });
    }
    // Lets a toast outlast a scene change while its delay is still running.
    engine::DontDestroyOnLoad(&GetGameObject());
}

// The returned pointer is good only until the delay or the close button destroys the object.
ToastMessage* ToastMessage::ShowMessage(const std::string& msg, float destroyAfterSec) {
    if (!engine::Resources::HasTemplate(templatePath)) {
        engine::Log::Error("[No message prefab found] " + msg);
        return nullptr;
    }
    engine::GameObject* go = engine::Resources::Instantiate(templatePath);
    if (!go) {
        engine::Log::Error("[No message prefab found] " + msg);
        return nullptr;
    }
    auto* toast = go->GetComponentInChildren<ToastMessage>(true);
    if (toast) {
        if (auto* t = toast->text.Get()) t->SetText(msg);
    } else {
        // The copy still appears, without the text, and is destroyed on time, but the caller gets
        // nullptr as if nothing had been shown.
        engine::Log::Warning("ToastMessageCanvas has no ToastMessage component");
    }
    engine::Destroy(go, destroyAfterSec);
    return toast;
}

void ToastMessage::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplatePath, [](engine::GameObject& root) {
        using namespace engine;
        using namespace engine::ui;
        // Above every screen, below the screen stack's shield and fade.
        auto* canvas = root.AddComponent<Canvas>();
        canvas->SetSortingOrder(29000);
        auto* scaler = root.AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540.f, 960.f};
        scaler->matchWidthOrHeight = 0.5f;
        RectTransform::Of(root);

        Image* strip = CreateImage(&root.GetTransform(), "Strip", Color(0.1f, 0.1f, 0.12f, 0.92f), {500.f, 120.f});
        strip->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {500.f, 120.f}, {0.f, 90.f});
        Text* label = CreateText(&strip->GetTransform(), "Message", "", 22.f, {400.f, 100.f});
        label->color = Color::White();
        label->alignment = render::TextAlign::Left;
        label->GetComponent<RectTransform>()->Place({0.f, 0.5f}, {400.f, 100.f}, {16.f, 0.f});
        // Margins and widths use 16 + 400 + 64 + 16 = 496 of the strip's 500 units, so a wider
        // label or button needs a wider strip.
        Button* close = CreateButton(&strip->GetTransform(), "Close", "X", {64.f, 64.f});
        close->GetComponent<RectTransform>()->Place({1.f, 0.5f}, {64.f, 64.f}, {-16.f, 0.f});

        auto* toast = root.AddComponent<ToastMessage>();
        // ShowMessage reaches the label through this handle alone; without it the text would be
        // skipped silently.
        toast->text = label;
        toast->button = close;
    });
}

}  // namespace Halvorin::Utils
