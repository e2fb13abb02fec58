/*
 * Connects the level code to program start. The command-line options store their choices in the
 * file-level variables, which InstallLevel and OpenGameplayAtLaunch read later, so parsing must
 * come before both. InstallLevel registers templates, ads and screens and may load a development
 * scene; OpenGameplayAtLaunch opens the normal game only when no such scene was asked for. A
 * forced end is armed there as a one-time event handler.
 */
#include "level/LevelInstaller.h"

#include <cstdlib>

#include "app/screenstack/Manager.h"
#include "engine/core/EventBus.h"
#include "engine/core/Scene.h"
#include "level/LevelBuilder.h"
#include "level/LevelPreview.h"
#include "level/controller/LevelAdsFacade.h"
#include "level/gameplay/GameplayController.h"
#include "level/gameplay/GameplayScene.h"

namespace OrvanGames {
namespace {
// Zero means the option was not given; the parsers refuse numbers below 1, so a chosen level
// cannot be mistaken for it.
int gPreviewLevel = 0;
int gPlayLevel = 0;
// "--end-screen": 1 forces a win, 2 a loss, once the level has started.
int gForcedEnd = 0;

// The whole text must be a number: "12" passes, "12a" stops at the 'a' and is refused, and an
// empty string gives 0, which is below the range. The upper limit also keeps the cast to int in
// range. The output is written only on success.
bool ParseLevel(const std::string& v, std::string& err, int& out) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (!end || *end || n < 1 || n > 100000) {
        err = "needs a level number from 1";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}
}

void InstallLevel() {
    LevelBuilder::RegisterLevelTemplates();
    LevelAdsFacade::Install();
    RegisterGameplayScreens();
    // The preview wins when both options are given. In either branch the scene is registered
    // before it is loaded by name.
    if (gPreviewLevel > 0) {
        LevelPreview::Register(gPreviewLevel);
        engine::SceneManager::LoadScene(LevelPreview::SCENE_NAME);
    } else if (gPlayLevel > 0) {
        LevelPreview::RegisterPlay(gPlayLevel);
        engine::SceneManager::LoadScene(LevelPreview::PLAY_SCENE_NAME);
    }
}

void OpenGameplayAtLaunch() {
    if (gPreviewLevel > 0 || gPlayLevel > 0) return;  // a development view replaces the game
    Halvorin::ScenesManager::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME);
    if (gForcedEnd) {
        // Once per run, a second after the level starts (the first screen's fade is over).
        static engine::EventToken token = 0;
        token = engine::EventBus::Register<GameEvents>([](const GameEvents& e) {
            if (e.eventType != GameEvents::EventType::OnLevelStarted) return;
            // Dropping the registration at the first level start is what limits this to one run.
            // The token is static so that the handler, which captures nothing, can reach it.
            engine::EventBus::Unregister<GameEvents>(token);
            if (GameplayController* g = GameplayController::Instance()) {
                // The handle covers the one-second wait: if the controller is destroyed meanwhile,
                // Get() gives null and nothing is ended.
                engine::Handle<GameplayController> h(g);
                g->Invoke(
                    [h] {
                        if (GameplayController* c = h.Get()) gForcedEnd == 1 ? c->Win() : c->Lose();
                    },
                    1.f);
            }
        });
    }
}

brickhatch::CommandLineOption EndScreenOption() {
    return {"--end-screen", "win|lose", "end the first level at once with a win or a loss (a development view)",
            [](const std::string& v, std::string& err) {
                if (v != "win" && v != "lose") {
                    err = "needs win or lose";
                    return false;
                }
                gForcedEnd = v == "win" ? 1 : 2;
                return true;
            }};
}

brickhatch::CommandLineOption LevelPreviewOption() {
    return {"--level", "N", "show level N from above (a development view)", [](const std::string& v, std::string& err) {
                char* end = nullptr;
                long n = std::strtol(v.c_str(), &end, 10);
                if (!end || *end || n < 1 || n > 100000) {
                    err = "needs a level number from 1";
                    return false;
                }
                gPreviewLevel = static_cast<int>(n);
                return true;
            }};
}

brickhatch::CommandLineOption LevelPlayOption() {
    return {"--play", "N", "play level N from its controller (a development view)",
            [](const std::string& v, std::string& err) { return ParseLevel(v, err, gPlayLevel); }};
}

}  // namespace OrvanGames
