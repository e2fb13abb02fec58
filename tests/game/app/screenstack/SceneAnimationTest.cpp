// SceneAnimation joins the per-component completions of its animation object,
// so a screen hears of the end of its show and hide exactly once.
#include "ScreenFixtures.h"

#include "app/anim/SimpleAnimSequenceRunner.h"

using namespace screenfixtures;

namespace {

struct JoinCase {
    const char* name;
    int animations;
    int disabled;
    bool errorLine;  // the object logs that it has no animation
};

class SceneAnimationJoinTest : public ScreenStackTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(SceneAnimationJoinTest, ShowAndHideEndOnce) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = GetParam().animations, .disabledAnimations = GetParam().disabled});
    int shown = 0, hidden = 0;
    SM::Manager::Add("Popup", {}, [&] { ++shown; }, [&] { ++hidden; });
    Frames(12, kDt);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("Popup.OnShown"), 1);
    EXPECT_FALSE(Host().ShieldActive()) << "the shield never stays up";
    SM::Manager::Close(Find("Popup"));
    Frames(12, kDt);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Count("Popup.OnHidden"), 1);
    EXPECT_EQ(Count("Main.OnReFocus"), 1);
    EXPECT_FALSE(Host().ShieldActive());
    EXPECT_EQ(log.Contains("Show failed, there is no Simple Anim component"), GetParam().errorLine);
}

INSTANTIATE_TEST_SUITE_P(Components, SceneAnimationJoinTest,
                         ::testing::Values(JoinCase{"One", 1, 0, false}, JoinCase{"Two", 2, 0, false},
                                           JoinCase{"TwoOneDisabled", 2, 1, false},
                                           JoinCase{"AllDisabled", 2, 2, false}, JoinCase{"None", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStackTest, ShowEndsAfterTheLongestAnimation) {
    OpenFirst("Main");
    // Two animations of 0.2 s and 0.4 s.
    RegisterScreen("Popup", {.animations = 2, .animDuration = 0.2f});
    SM::Manager::Add("Popup");
    Frames(1, kDt);  // loaded and set up: the show starts here
    const double start = engine->RealTime();
    double shownAt = -1;
    for (int i = 0; i < 12 && shownAt < 0; ++i) {
        Frames(1, kDt);
        if (Count("Popup.OnShown")) shownAt = engine->RealTime() - start;
    }
    EXPECT_NEAR(shownAt, 0.4, 1e-6);
}

TEST_F(ScreenStackTest, InstantShowIsNotUndoneByTheComponentsCreation) {
    OpenFirst("Main");
    RegisterScreen("Popup", {.animations = 1, .showInstantly = true});
    SM::Manager::Add("Popup");
    Frames(2, kDt);
    EXPECT_EQ(Count("Popup.OnShown"), 1);
    engine::Transform* panel = Find("Popup")->Canvas()->GetTransform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.f) << "shown, not put back into its hidden state";
}

// A sequence runner calls back as often as its last step's target does (once
// per enabled component, never when all are off), or once for a wait: the
// join counts the callbacks each component will really make.
struct RunnerCase {
    const char* name;
    float scaleAlongside;    // a scale animation beside the runner (0: none)
    int targetAnimations;    // components of the runner's last target
    int targetDisabled;      // of which switched off
    float lastWait;          // > 0: the runner ends with a wait of this length instead
    double expectedShowEnd;  // seconds after the show started
    friend void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }
};

class RunnerJoinTest : public ScreenStackTest, public ::testing::WithParamInterface<RunnerCase> {};

TEST_P(RunnerJoinTest, TheShowEndsWhenTheLastAwaitedCallbackComes) {
    const RunnerCase& c = GetParam();
    OpenFirst("Main");
    engine::SceneManager::RegisterScene("Popup", [c](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Popup");
        auto* controller = root->AddComponent<RecordingController>();
        controller->name = "Popup";
        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas", &root->GetTransform());
        canvasGo->AddComponent<engine::ui::Canvas>();
        engine::GameObject* target = engine::GameObject::Create("Target", &canvasGo->GetTransform());
        for (int i = 0; i < c.targetAnimations; ++i) {
            auto* a = target->AddComponent<SA::SimpleAnimScale>();
            a->triggerAnim = SA::TimeTriggerAnim::NotSet;
            a->timeDuration = 0.1f;
            if (i < c.targetDisabled) a->SetEnabled(false);
        }
        auto* targetObject = target->AddComponent<SA::SimpleAnimObject>();
        engine::GameObject* panel = engine::GameObject::Create("Panel", &canvasGo->GetTransform());
        if (c.scaleAlongside > 0) {
            auto* a = panel->AddComponent<SA::SimpleAnimScale>();
            a->triggerAnim = SA::TimeTriggerAnim::NotSet;
            a->timeDuration = c.scaleAlongside;
        }
        auto* runner = panel->AddComponent<SA::SimpleAnimSequenceRunner>();
        runner->triggerAnim = SA::TimeTriggerAnim::NotSet;
        SA::SimpleAnimSequence show;
        show.sequenceType = SA::SimpleAnimSequence::Type::Show;
        show.targetObject = targetObject;
        runner->showSequences.push_back(show);
        if (c.lastWait > 0) {
            SA::SimpleAnimSequence wait;
            wait.sequenceType = SA::SimpleAnimSequence::Type::Wait;
            wait.waitDuration = c.lastWait;
            runner->showSequences.push_back(wait);
        }
        auto* obj = panel->AddComponent<SA::SimpleAnimObject>();
        auto* sceneAnim = panel->AddComponent<SM::SceneAnimation>();
        sceneAnim->animObject = obj;
        controller->sceneAnimation = sceneAnim;
    });
    SM::Manager::Add("Popup");
    Frames(1, kDt);  // loaded and set up: the show starts here
    const double start = engine->RealTime();
    double shownAt = Count("Popup.OnShown") ? 0 : -1;
    for (int i = 0; i < 40 && shownAt < 0; ++i) {
        Frames(1, kDt);
        if (Count("Popup.OnShown")) shownAt = engine->RealTime() - start;
    }
    EXPECT_NEAR(shownAt, c.expectedShowEnd, 1e-6);
    EXPECT_EQ(Count("Popup.OnShown"), 1);
    Frames(20, kDt);
    EXPECT_EQ(Count("Popup.OnShown"), 1) << "late callbacks end nothing twice";
    EXPECT_FALSE(Host().ShieldActive());
}

INSTANTIATE_TEST_SUITE_P(
    Runners, RunnerJoinTest,
    ::testing::Values(RunnerCase{"ManyCallsDoNotEndTheSlowerScaleEarly", 0.6f, 3, 0, 0.f, 0.6},
                      RunnerCase{"ASilentTargetEndsWithTheScale", 0.2f, 2, 2, 0.f, 0.2},
                      RunnerCase{"ASilentTargetAloneEndsAtOnce", 0.f, 2, 2, 0.f, 0.0},
                      RunnerCase{"ALastWaitCallsOnce", 0.2f, 3, 0, 0.5f, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
