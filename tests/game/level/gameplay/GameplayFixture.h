/*
 * Boots the engine with test doubles for analytics and ads, installs the game's data, objects,
 * stickmen and level code, and hands a test the live gameplay controller to drive frame by frame.
 * Statics outlive a test, so SetUp clears them before it installs anything and TearDown clears
 * them again once the engine's objects are gone. A test usually writes progress with SetSaved,
 * opens the screen with OpenGameplay, advances it with Run, and then reads the recorded events,
 * the ad ids or the screens that are up. Progress goes in before the screen opens wherever the
 * level under test depends on it.
 */
#pragma once
// The gameplay screen over the real screen stack, the shipped levels and the
// game's level objects, with a save store of its own, analytics recorded by
// the platform's test double and a recording ads facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/gate/AdsUlti.h"
#include "app/screens/SceneManagerWrapper.h"
#include "data/GameData.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/core/EventBus.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/screenstack/ScreenFixtures.h"
#include "level/LevelBuilder.h"
#include "level/LevelInstaller.h"
#include "level/LevelTemplate.h"
#include "level/gameplay/GameplayController.h"
#include "level/gameplay/LoseController.h"
#include "level/gameplay/ResultController.h"
#include "level/gameplay/WinController.h"
#include "objects/ObjectsInstaller.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "services/analytics/FirebaseManager.h"
#include "stickmen/StickmenInstaller.h"
#include "support/TempDir.h"

namespace gameplaytest {

using namespace OrvanGames;
namespace SM = Halvorin::ScenesManager;
namespace pt = engine::platform::fakes;
using Halvorin::FirebaseManagerNS::FirebaseManager;
using OrvanGames::OrvanAdsManager::IAdsFacade;
using UserSaveData::UserProgressManager;
using Param = engine::platform::AnalyticsParameter;

/// Shows no ad: every request is answered at once (an interstitial closed, a reward refused).
class RecordingFacade final : public IAdsFacade {
public:
    std::vector<std::string> inters, banners;
    // The callback runs before the call returns, so whatever the caller does after the ad happens
    // within the same tap or frame.
    void ShowInterstitial(const std::string& id, std::function<void()> done, float) override {
        inters.push_back(id);
        if (done) done();
    }
    // Refuses without recording, so a test of the reward path sees the outcome of an unearned
    // reward.
    void ShowReward(const std::string&, std::function<void(bool)> done, float) override {
        if (done) done(false);
    }
    void ShowBanner(const std::string& id) override { banners.push_back(id); }
};

// Runs at both ends of a test: at the start against state left by another suite in the same
// program, at the end so that nothing still points into this fixture.
inline void ResetGameState() {
    FirebaseManager::ResetForTests();
    UserProgressManager::ResetForTests();
    UserSaveData::UserSkinSaveManager::ResetForTests();
    SM::SceneManagerWrapper::ResetForTests();
    SO_GameGlobalParameters::ResetForTests();
    DataAssets::ClearCache();
    LevelTemplate::ClearCache();
    // The current facade is a plain pointer, set to a fixture member in SetUp, so it is dropped
    // before that member dies.
    IAdsFacade::SetCurrent(nullptr);
}

class GameplayTest : public screenfixtures::ScreenStackTest {
protected:
    void SetUp() override {
        ScreenStackTest::SetUp();
        dataDir = testsupport::UniqueTempDir("gameplay");
        engine::storage::SetDataFolder(dataDir);
        ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
        // The reset comes before InstallAnalytics; the other way round the double would be dropped
        // again.
        engine::platform::Platform::ResetAll();
        ResetGameState();
        analytics = std::make_shared<pt::FakeAnalytics>();
        // Answers the readiness question by itself. Tests of a silent service clear this and reset
        // the manager.
        analytics->autoAnswer = engine::platform::DependencyStatus::Available;
        engine::platform::Platform::InstallAnalytics(analytics);
        // Registered before the first instance() call, so the manager's resource path already
        // leads to an object that carries the component.
        engine::Resources::RegisterTemplate(FirebaseManager::resourcePath, [](engine::GameObject& root) {
            root.AddComponent<FirebaseManager>();
        });
        FirebaseManager::instance();
        IAdsFacade::SetCurrent(&facade);
        InstallGameData();
        InstallObjects();
        InstallStickmen();
        InstallBrainWorld();
        InstallLevel();
        Frames(1, kDt);
        // Events from the boot itself are thrown away, so that tests can compare exact counts.
        analytics->ClearEvents();
    }
    void TearDown() override {
        engine.reset();  // objects go before the services they call
        ResetGameState();
        engine::platform::Platform::ResetAll();
        engine::storage::Storage::Close();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of TearDown. The store
        // is closed first, as its files lie in this folder.
        std::filesystem::remove_all(dataDir, ec);
        ScreenStackTest::TearDown();
    }

    static UserSaveData::UserProgress& Progress() { return UserProgressManager::Instance().Data(); }
    static void SetSaved(int level, int attempt = 1) {
        // Written through the live manager and then saved, so the values also survive a reset of
        // the manager.
        Progress().LevelIndex = level;
        Progress().PlayCount = attempt;
        UserProgressManager::Instance().Save();
    }

    /// Opens "Gameplay" (as the first screen, or through the scene-change wrapper
    /// when one is open) and lets it set up; the live controller.
    GameplayController* OpenGameplay(std::any payload = {}) {
        if (SM::Manager::StackCount() == 0) SM::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME, std::move(payload));
        else SM::SceneManagerWrapper::LoadSceneWithLoadingUI(GameplayController::GAMEPLAY_SCENE_NAME, std::move(payload));
        return SettleGameplay();
    }
    /// Frames until a fresh gameplay screen is up and no change is pending.
    GameplayController* SettleGameplay(float limit = 10.f) {
        // Checks before it steps, so a settled screen costs no frame. The two pending checks keep
        // it from returning the outgoing controller during a change. After the limit (10 s, or 200
        // frames of 0.05 s) it returns whatever is there, perhaps null, so callers assert on the
        // result.
        for (float t = 0; t < limit; t += kDt) {
            GameplayController* g = GameplayController::Instance();
            if (g && !SM::Manager::IsChangingMainScene() && SM::SceneManagerWrapper::PendingChanges() == 0) return g;
            Frames(1, kDt);
        }
        return GameplayController::Instance();
    }
    /// Game seconds of frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    template <typename T>
    static T* Screen() {
        // Looks at root objects alone, so a component on a child is not found. One about to be
        // destroyed counts as gone, which lets tests take null to mean that the screen closed.
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                if (auto* c = root->GetComponent<T>(); c && !c->IsDestroyPending()) return c;
        return nullptr;
    }

    std::vector<pt::FakeAnalytics::Event> EventsNamed(const std::string& name) const {
        std::vector<pt::FakeAnalytics::Event> out;
        for (auto& e : analytics->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Param>& ps) {
        std::vector<std::string> out;
        for (auto& p : ps) out.push_back(p.name);
        return out;
    }
    // The pointer leads into `ps` and lasts as long as that vector does; keep the events in a
    // variable before asking. Null when the name is absent.
    static const Param* Find(const std::vector<Param>& ps, const std::string& name) {
        for (auto& p : ps)
            if (p.name == name) return &p;
        return nullptr;
    }
    /// The template number of the level in play.
    static std::string LevelPath(GameplayController& g) {
        LevelController* level = g.GetLevelController();
        auto* design = level ? level->GetComponent<LevelDesign>() : nullptr;
        return design && design->Template() ? design->Template()->ResourcePath() : std::string();
    }

    std::string dataDir;
    std::shared_ptr<pt::FakeAnalytics> analytics;
    RecordingFacade facade;
};

}  // namespace gameplaytest
