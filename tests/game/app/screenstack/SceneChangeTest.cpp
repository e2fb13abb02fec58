// The scene-change wrapper over the real screen stack: the wait for the
// gameplay screen's set-up, its bound, and no handler left behind; and the
// loading curtain's blocking change.
#include <algorithm>

#include "app/screens/ManualSceneLoadingController.h"
#include "app/screens/SceneManagerWrapper.h"
#include "engine/core/Resources.h"
#include "game/app/screenstack/ScreenFixtures.h"

namespace screenfixtures {
namespace {

using SM::SceneManagerWrapper;

/// A "Gameplay" stand-in that reports its set-up at the end of activation when `reports`.
class SetUpReporter : public RecordingController {
public:
    // Static because the controller is built only when the scene loads, so a test has no instance
    // to set it on beforehand. The value outlives a test, which is why SetUp puts it back to true.
    static inline bool reports = true;
    void OnActive(const std::any& data) override {
        RecordingController::OnActive(data);
        if (reports) SceneManagerWrapper::GameplaySceneSetuped().Raise();
    }
};

// The builder runs for each load, so every change to "Gameplay" gets a new reporter. Find matches
// on the controller's name and the call list is prefixed with it, so the name has to be set here,
// before OnActive runs.
void RegisterGameplay() {
    engine::SceneManager::RegisterScene("Gameplay", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Gameplay");
        root->AddComponent<SetUpReporter>()->name = "Gameplay";
    });
}

class SceneChangeTest : public ScreenStackTest {
protected:
    void SetUp() override {
        ScreenStackTest::SetUp();
        SceneManagerWrapper::ResetForTests();
        SetUpReporter::reports = true;
        RegisterGameplay();
    }
    void TearDown() override {
        SceneManagerWrapper::ResetForTests();
        ScreenStackTest::TearDown();
    }
    /// Frames until no change is pending and the stack's fade is over (at most `limit`
    /// seconds); the seconds it took, or -1.
    float RunUntilSettled(float limit) {
        // The check comes before the step, so a stack that is already settled returns 0 without
        // running a frame. The check after the loop catches one that settles in the very last
        // frame. Callers test for >= 0, since 0 is a valid result and only -1 means the limit ran
        // out.
        for (float t = 0; t < limit; t += kDt) {
            if (SceneManagerWrapper::PendingChanges() == 0 && !SM::Manager::IsChangingMainScene()) return t;
            Frames(1, kDt);
        }
        return SceneManagerWrapper::PendingChanges() == 0 && !SM::Manager::IsChangingMainScene() ? limit : -1.f;
    }
};

TEST_F(SceneChangeTest, OtherScenesEndAtTheFirstCheckAfterLoadingAndLogFirst) {
    OpenFirst("Start");
    RegisterScreen("Shop");
    bool loggedBeforeLoad = false;
    // The handler holds a reference to a local, so it is removed straight after the call. No frame
    // runs in between, so the flag can be true only if the load starts inside
    // LoadSceneWithLoadingUI, with the log line already written.
    auto token = SM::Manager::onSceneLoadStart.Add([&](const std::string&) {
        loggedBeforeLoad = log.Contains("Start Load scene async Shop");
    });
    SceneManagerWrapper::LoadSceneWithLoadingUI("Shop");
    SM::Manager::onSceneLoadStart.Remove(token);
    EXPECT_TRUE(loggedBeforeLoad);
    EXPECT_EQ(SceneManagerWrapper::PendingChanges(), 1u);
    EXPECT_GE(RunUntilSettled(5.f), 0.f);
    EXPECT_NE(Find("Shop"), nullptr);
    EXPECT_EQ(SceneManagerWrapper::GameplaySceneSetuped().Count(), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SceneChangeTest, TenGameplayLoadsLeaveNoSetUpHandlerBehind) {
    OpenFirst("Start");
    for (int i = 0; i < 10; ++i) {
        SceneManagerWrapper::LoadSceneWithLoadingUI("Gameplay", i);
        // The handler is there as soon as the call returns, before any frame. Expecting exactly 1
        // on every pass exposes a leftover: if load 0 kept its handler, load 1 would count 2.
        EXPECT_EQ(SceneManagerWrapper::GameplaySceneSetuped().Count(), 1u) << "load " << i;
        ASSERT_GE(RunUntilSettled(5.f), 0.f) << "load " << i;
        ASSERT_NE(Find("Gameplay"), nullptr);
        // The loop index travels as the payload, so a match shows that the screen found belongs to
        // this load and not to the one before.
        EXPECT_EQ(std::any_cast<int>(Find("Gameplay")->payload), i);
    }
    EXPECT_EQ(Count("Gameplay.OnActive"), 10);
    EXPECT_EQ(SceneManagerWrapper::GameplaySceneSetuped().Count(), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(SceneChangeTest, AGameplayThatNeverReportsSetUpEndsTheWaitAfterItsBound) {
    OpenFirst("Start");
    SetUpReporter::reports = false;
    SceneManagerWrapper::LoadSceneWithLoadingUI("Gameplay");
    // Stops one second short of the bound. The 3 seconds allowed below then cover that last second
    // and leave about two for the change to finish.
    Frames(static_cast<int>((SceneManagerWrapper::kSetUpTimeoutSeconds - 1.f) / kDt), kDt);
    EXPECT_NE(Find("Gameplay"), nullptr);  // loaded, but still waiting for set-up
    EXPECT_EQ(SceneManagerWrapper::PendingChanges(), 1u);
    EXPECT_GE(RunUntilSettled(3.f), 0.f);
    EXPECT_EQ(SceneManagerWrapper::GameplaySceneSetuped().Count(), 0u);
    EXPECT_TRUE(log.Contains("the screen never reported set-up"));
    // A later report finds nobody waiting.
    SceneManagerWrapper::GameplaySceneSetuped().Raise();
}

TEST_F(SceneChangeTest, TheCurtainClosesLoadsAndOpensAgain) {
    OpenFirst("Start");
    RegisterScreen("Shop");
    SM::ManualSceneLoadingController::RegisterTemplate();
    auto* c = SM::ManualSceneLoadingController::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(SM::ManualSceneLoadingController::Instance(), c);  // one instance
    auto* curtain = c->_loadUIAnimator.Get();
    ASSERT_NE(curtain, nullptr);
    c->LoadSceneWithCustomLoadingUI("Shop");
    // Two frames are 0.1 s: the curtain is already heading for closed (1), but the scene must not
    // have been loaded behind a curtain that is still moving.
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(curtain->Target(), 1.f);
    EXPECT_EQ(Find("Shop"), nullptr);
    // Another 20 frames, one second, leave time for the closing and the load; the target back at 0
    // means the curtain has been told to open.
    Frames(20, kDt);
    EXPECT_NE(Find("Shop"), nullptr);
    EXPECT_FLOAT_EQ(curtain->Target(), 0.f);
    EXPECT_EQ(SM::ManualSceneLoadingController::Instance(), c);  // kept across the change
}

}  // namespace
}  // namespace screenfixtures
