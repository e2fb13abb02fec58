// SceneAnimation joins the per-component completions of its animation object,
// so a screen hears of the end of its show and hide exactly once.
#include "ScreenFixtures.h"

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
    const double start = engine->realTime();
    double shownAt = -1;
    for (int i = 0; i < 12 && shownAt < 0; ++i) {
        Frames(1, kDt);
        if (Count("Popup.OnShown")) shownAt = engine->realTime() - start;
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

}  // namespace
