#include "level/shell/ShellScreens.h"

#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIFactory.h"
#include "level/shell/MainController.h"
#include "level/shell/RatingController.h"
#include "level/shell/SettingController.h"

namespace Halvorin::ScenesManager {

void MainController::Register() {
    engine::SceneManager::RegisterScene(MAIN_SCENE_NAME, [](engine::Scene&) {
        using namespace engine::ui;
        engine::GameObject* root = engine::GameObject::Create(MAIN_SCENE_NAME);
        auto* c = root->AddComponent<MainController>();
        c->_usingSDK = true;  // the shipped start-up starts the services and the ad layer
        ScreenLayout l = layout::Build(*root, *c, "BRICKHATCH", "Build your egg. Win the fight.",
                                       {layout::kReferenceWidth, layout::kReferenceHeight}, false, true);
        if (l.title) {
            l.title->fontSize = 64.f;
            l.title->color = {1.f, 0.78f, 0.15f, 1.f};
        }
        auto* slider = CreateSlider(&l.panel->GetTransform(), "LoadingBar", 0.f, 1.f, {420.f, 36.f});
        slider->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {420.f, 36.f}, {0.f, 180.f});
        slider->interactable = false;
        if (auto* fill = slider->fillRect.Get())
            if (auto* g = fill->GetGameObject().GetComponent<Graphic>()) g->color = layout::kAccentColor;
        if (auto* h = slider->handleRect.Get()) h->GetGameObject().SetActive(false);
        auto* label = CreateText(&l.panel->GetTransform(), "LoadingText", "Loading...", 30.f, {420.f, 50.f});
        label->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {420.f, 50.f}, {0.f, 240.f});
        label->color = engine::Color::White();
        c->loadingSlider = slider;
    });
}

void RegisterShellScreens() {
    MainController::Register();
    RatingController::Register();
    SettingController::Register();
}

}  // namespace Halvorin::ScenesManager
