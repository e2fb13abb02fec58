#include "level/LevelInstaller.h"

#include <cstdlib>

#include "engine/core/Scene.h"
#include "level/LevelBuilder.h"
#include "level/LevelPreview.h"
#include "level/controller/LevelAdsFacade.h"

namespace OrvanGames {
namespace {
int gPreviewLevel = 0;
int gPlayLevel = 0;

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
    if (gPreviewLevel > 0) {
        LevelPreview::Register(gPreviewLevel);
        engine::SceneManager::LoadScene(LevelPreview::SCENE_NAME);
    } else if (gPlayLevel > 0) {
        LevelPreview::RegisterPlay(gPlayLevel);
        engine::SceneManager::LoadScene(LevelPreview::PLAY_SCENE_NAME);
    }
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
