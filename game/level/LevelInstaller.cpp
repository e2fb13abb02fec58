#include "level/LevelInstaller.h"

#include <cstdlib>

#include "engine/core/Scene.h"
#include "level/LevelBuilder.h"
#include "level/LevelPreview.h"
#include "app/screenstack/Manager.h"
#include "level/gameplay/GameplayController.h"
#include "level/gameplay/GameplayScene.h"

namespace OrvanGames {
namespace {
int gPreviewLevel = 0;
}

void InstallLevel() {
    LevelBuilder::RegisterLevelTemplates();
    RegisterGameplayScreens();
    if (gPreviewLevel > 0) {
        LevelPreview::Register(gPreviewLevel);
        engine::SceneManager::LoadScene(LevelPreview::SCENE_NAME);
    }
}

void OpenGameplayAtLaunch() {
    if (gPreviewLevel > 0) return;  // the development view replaces the game
    Halvorin::ScenesManager::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME);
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

}  // namespace OrvanGames
