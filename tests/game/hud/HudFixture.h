#pragma once
// The gameplay screen with the HUD installed, and the ways into the HUD's parts.
#include "game/level/gameplay/GameplayFixture.h"
#include "hud/HudInstaller.h"
#include "hud/hud/UIManager.h"
#include "hud/tutorial/TutorialController.h"

namespace hudtest {

using namespace gameplaytest;

/// Grants every reward at once.
class GrantingFacade final : public IAdsFacade {
public:
    std::vector<std::string> inters, rewards;
    void ShowInterstitial(const std::string& id, std::function<void()> done, float) override {
        inters.push_back(id);
        if (done) done();
    }
    void ShowReward(const std::string& id, std::function<void(bool)> done, float) override {
        rewards.push_back(id);
        if (done) done(true);
    }
    void ShowBanner(const std::string&) override {}
};

class HudTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The HUD starts the remote-configuration fetch; it answers only when a test says so,
        // never on the desktop service's own thread in the middle of a check.
        remoteConfig = std::make_shared<pt::FakeRemoteConfig>();
        engine::platform::Platform::InstallRemoteConfig(remoteConfig);
        InstallHud();
    }
    std::shared_ptr<pt::FakeRemoteConfig> remoteConfig;
    template <typename T>
    static T* InGameplay() {
        GameplayController* g = GameplayController::Instance();
        return g ? g->GetGameObject().GetComponentInChildren<T>(true) : nullptr;
    }
    static UIManager* Hud() { return InGameplay<UIManager>(); }
    static TutorialController* Tutorial() { return InGameplay<TutorialController>(); }
    /// Game seconds until the collect phase has begun.
    void RunToCollect() {
        for (float t = 0; t < 8.f; t += kDt) {
            LevelController* level = GameplayController::Instance()->GetLevelController();
            if (level && level->CurrentState() == level->_collectState.Get()) return;
            Frames(1, kDt);
        }
        FAIL() << "the collect phase never began";
    }
};

}  // namespace hudtest
