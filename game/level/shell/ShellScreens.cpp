/*
 * Builds the start-up screen's layout and registers the shell screens with the scene manager. The
 * command-line option only stores a screen name; RegisterShellScreens reads it later, so options
 * must be parsed before the screens are registered. If a name was given, a one-shot listener opens
 * that screen at the first level start.
 */
#include "level/shell/ShellScreens.h"

#include "app/screens/ScreenLayout.h"
#include "data/events/GameEvents.h"
#include "engine/core/EventBus.h"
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
        // The layout may come without a title or body, so both are checked before they are
        // restyled.
        if (l.title) {
            l.title->fontSize = 68.f;
            l.title->color = {1.f, 0.78f, 0.15f, 1.f};
            l.title->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {520.f, 100.f}, {0.f, -200.f});
        }
        if (l.body) l.body->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {520.f, 60.f}, {0.f, -270.f});
        // A small brick pyramid in the four team colours: the game's emblem.
        const engine::Color team[] = {{0.25f, 0.55f, 0.95f, 1.f}, {0.92f, 0.3f, 0.3f, 1.f},
                                      {0.35f, 0.8f, 0.4f, 1.f}, {0.98f, 0.75f, 0.2f, 1.f}};
        // Counts bricks across rows, so the colours run on instead of restarting: row 2 starts at
        // n = 3 and takes colours 3, 0, 1.
        int n = 0;
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i <= row; ++i, ++n) {
                auto* brick = CreateImage(&l.panel->GetTransform(), "Brick", team[n % 4], {72.f, 40.f});
                // Centres each row: row 2 gives x = -80, 0, 80, and row 3 starts at -120. Steps of
                // 80 and 48 leave a gap of 8 around bricks of 72 by 40.
                const float x = (i - row * 0.5f) * 80.f;
                const float y = 60.f - row * 48.f;
                brick->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {72.f, 40.f}, {x, y});
                brick->raycastTarget = false;
            }
        }
        auto* slider = CreateSlider(&l.panel->GetTransform(), "LoadingBar", 0.f, 1.f, {420.f, 36.f});
        slider->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {420.f, 36.f}, {0.f, 180.f});
        // The slider serves as a progress bar over 0 to 1, so it takes no input and its handle is
        // hidden.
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

namespace {
// Empty means no screen was asked for, and then no listener is registered.
std::string gOpenScreen;
}

void RegisterShellScreens() {
    if (!gOpenScreen.empty()) {
        // Static, so the callback can still reach the token after this function has returned.
        static engine::EventToken token = 0;
        token = engine::EventBus::Register<OrvanGames::GameEvents>([](const OrvanGames::GameEvents& e) {
            if (e.eventType != OrvanGames::GameEvents::EventType::OnLevelStarted) return;
            // Unregistered at the first start, so later levels do not open the screen again.
            engine::EventBus::Unregister<OrvanGames::GameEvents>(token);
            Manager::Add(gOpenScreen);
        });
    }
    MainController::Register();
    RatingController::Register();
    SettingController::Register();
}

brickhatch::CommandLineOption OpenScreenOption() {
    return {"--open-screen", "Setting|Rating", "development: open the settings or rating screen over the first level",
            [](const std::string& v, std::string& err) {
                // Names must match exactly, case included. A rejected value sets err and leaves
                // the stored name as it was.
                if (v != SettingController::SETTING_SCENE_NAME && v != RatingController::RATING_SCENE_NAME) {
                    err = "needs Setting or Rating";
                    return false;
                }
                gOpenScreen = v;
                return true;
            }};
}

}  // namespace Halvorin::ScenesManager
