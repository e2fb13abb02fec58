#pragma once
// A fresh engine and screen stack with the app shell's screens registered, a
// temporary data folder with its own save store, and the platform doubles the
// shell reads (reachability, URL opener, analytics).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/loading/LoadingAnywhere.h"
#include "app/screens/AppShellScreens.h"
#include "app/screens/InternetChecker.h"
#include "app/util/AppShellServices.h"
#include "app/util/CanvasSafeAreaResizer.h"
#include "app/util/DebugManager.h"
#include "app/util/ErrorLogger.h"
#include "app/util/ToastMessage.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/app/screenstack/ScreenFixtures.h"
#include "support/TempDir.h"

namespace appshell {

namespace fs = std::filesystem;
namespace SM = Halvorin::ScenesManager;
namespace fakes = engine::platform::fakes;
using engine::platform::NetworkReachability;
using engine::platform::Platform;

using testsupport::UniqueTempDir;

// The shell's singletons reset with the rest of the run's state (EngineTest);
// these are the test's own hooks and overrides.
inline void ResetShellState() {
    Halvorin::AppShell::Services::Reset();
    Halvorin::Utils::ToastMessage::templatePath = Halvorin::Utils::ToastMessage::kTemplatePath;
    engine::Application::ClearDevBuildOverride();
}

class AppShellTest : public screenfixtures::ScreenStackTest {
protected:
    void SetUp() override {
        ScreenStackTest::SetUp();
        ResetShellState();
        dataDir = UniqueTempDir("appshell");
        engine::storage::SetDataFolder(dataDir);
        ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
        Platform::ResetAll();
        reachability = std::make_shared<fakes::FakeReachability>();
        Platform::InstallReachability(reachability);
        urls = std::make_shared<fakes::FakeUrlOpener>();
        Platform::InstallUrlOpener(urls);
        // The shell's remote values and events go to the test.
        Halvorin::AppShell::Services::remoteBool = [this](const std::string& key, bool def) {
            auto it = remoteBools.find(key);
            return it == remoteBools.end() ? def : it->second;
        };
        Halvorin::AppShell::Services::logEvent = [this](const std::string& name) { events.push_back(name); };
        Halvorin::AppShell::Services::playClickSound = [this] { ++clicks; };
        ui = &engine::ui::UISystem::Install();
        Halvorin::RegisterAppShellScreens();
    }
    void TearDown() override {
        ResetShellState();
        engine::storage::Storage::Close();
        Platform::ResetAll();
        ScreenStackTest::TearDown();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    /// The open screen's controller of type T, or nullptr.
    template <typename T>
    static T* FindScreen() {
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                if (auto* c = root->GetComponent<T>(); c && !c->IsDestroyPending()) return c;
        return nullptr;
    }
    static bool SceneOpen(const std::string& name) { return engine::SceneManager::GetSceneByName(name).IsValid(); }

    /// Taps a control the way a finger does: down and up at its centre, a frame each.
    void Tap(engine::ui::Selectable& control) {
        ui->UpdateLayout();
        auto* rt = control.GetGameObject().GetComponent<engine::ui::RectTransform>();
        engine::Vec2 centre = engine::ui::CanvasPixelToWindow(rt->PixelBounds().Center());
        ui->Events().PointerDown(centre);
        Frames(1, kDt);
        ui->Events().PointerUp(centre);
        Frames(1, kDt);
    }

    std::string dataDir;
    std::shared_ptr<fakes::FakeReachability> reachability;
    std::shared_ptr<fakes::FakeUrlOpener> urls;
    std::map<std::string, bool> remoteBools;
    std::vector<std::string> events;
    int clicks = 0;
    engine::ui::UISystem* ui = nullptr;
};

}  // namespace appshell
