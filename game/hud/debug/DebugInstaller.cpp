/*
 * Hooks the gift screen and the debug panel into screen loading, and supplies the command-line
 * options that steer that hook. The option parsers merely record a choice, in the variables below
 * or in the debug mode switch. The hook reads it later, when a "Gameplay" screen loads, so the
 * options must be parsed before then to affect that screen.
 */
#include "hud/debug/DebugInstaller.h"

#include "app/screenstack/Manager.h"
#include "app/util/DebugManager.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "hud/debug/DebugController.h"
#include "hud/gifts/GiftController.h"

namespace OrvanGames {

namespace {
bool gOpenGift = false;
// Stays 0 for plain "on", which leaves the saved key count as it is.
int gGiftKeys = 0;
}

// Registers the templates before the hook that instantiates from them. A repeated call removes the
// earlier listener by its token, so the panel is not added twice.
void InstallGiftAndDebug() {
    namespace SM = Halvorin::ScenesManager;
    GiftController::Register();
    DebugController::Register();
    static engine::EventToken token = 0;
    if (token) SM::Manager::onSceneLoaded.Remove(token);
    token = SM::Manager::onSceneLoaded.Add([](SM::Controller* c) {
        if (!c || c->SceneName() != "Gameplay") return;
        if (Halvorin::Utils::DebugManager::IsDebugMode())
            engine::Resources::Instantiate(DebugController::kTemplate, &c->GetTransform());
        if (gOpenGift) {
            // Cleared before opening, so later gameplay screens do not bring the gift up again.
            gOpenGift = false;
            // Tops the keys up to the requested count: with 1 held and 3 asked for, two are added.
            // A larger holding is not reduced.
            auto& inv = UserSaveData::UserInventorySaveManager::Instance();
            while (inv.GetKeyValue() < gGiftKeys) inv.AddKey(engine::Vec3(0.f));
            SM::Manager::Add(GiftController::GIFT_SCENE_NAME);
        }
    });
}

brickhatch::CommandLineOption DebugPanelOption() {
    return {"--debug-panel", "on", "debug mode on: the debug panel shows over the gameplay screen",
            [](const std::string& v, std::string& err) {
                if (v != "on") { err = "takes on"; return false; }
                // A development run on the desktop, whatever this binary was built as.
                engine::Application::SetDevBuildOverride(true);
                Halvorin::Utils::DebugManager::SetDebugModeActive(true);
                return true;
            }};
}

brickhatch::CommandLineOption GiftOption() {
    return {"--gift", "on|N", "open the gift screen over the first gameplay screen (a development view)",
            [](const std::string& v, std::string& err) {
                // "on", or a number of keys (up to 3) to hold on entry.
                if (v != "on") {
                    // The length test turns away empty text and "10"; a digit such as '2' then
                    // becomes 2 by subtracting '0'.
                    if (v.size() != 1 || v[0] < '0' || v[0] > '3') {
                        err = "takes on or a key count 0-3";
                        return false;
                    }
                    gGiftKeys = v[0] - '0';
                }
                gOpenGift = true;
                return true;
            }};
}

}  // namespace OrvanGames
