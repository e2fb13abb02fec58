// The tutorial: the idle hand through the phases, the level-1 arrows and the
// order in which the fight hint picks its target.
#include "HudFixture.h"

#include "engine/input/Input.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace hudtest {
namespace {

using T = GameEvents::EventType;

TEST(TutorialTarget, NearestRivalFirstAmongThree) {
    const engine::Vec3 player{0.f, 0.f, 0.f};
    const struct {
        std::vector<engine::Vec3> rivals;
        std::vector<std::size_t> order;
    } cases[] = {
        {{{9.f, 0.f, 0.f}, {3.f, 0.f, 4.f}, {0.f, 0.f, -7.f}}, {1, 2, 0}},
        {{{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}}, {0, 1, 2}},
        {{{0.f, 0.f, 5.f}, {5.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {2, 0, 1}},  // a tie keeps the level's order
    };
    for (const auto& c : cases) EXPECT_EQ(TutorialController::NearestFirst(player, c.rivals), c.order);
}

// The hand over the phases, on level 2 (no arrows, no fight hint).
TEST_F(HudTest, TheIdleHandShowsEveryFiveSecondsWhileAllowed) {
    SetSaved(2);
    ASSERT_NE(OpenGameplay(), nullptr);
    TutorialController* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    // A long collect phase: the table below stays inside it until it raises the fight itself.
    GameplayController::Instance()->GetLevelController()->_collectTime = 300.f;
    Run(0.2f);
    EXPECT_FALSE(tutorial->IsHandShown());  // forbidden until the collect phase
    Run(2.f);
    EXPECT_EQ(tutorial->HandShownCount(), 0);
    RunToCollect();
    Frames(1, kDt);
    EXPECT_EQ(tutorial->HandShownCount(), 1);  // at once when the collect phase begins
    EXPECT_TRUE(tutorial->IsHandShown());
    const struct {
        const char* step;
        T event;        // raised first (OnLevelStarted: none)
        bool touch;     // the screen held through the step
        float seconds;
        int newShows;   // times the hand came up during the step
        bool shownAtEnd;
    } steps[] = {
        {"idle 4.7 s", T::OnLevelStarted, false, 4.7f, 0, true},
        {"idle past 5 s", T::OnLevelStarted, false, 0.5f, 1, true},
        {"a held touch", T::OnLevelStarted, true, 11.f, 0, false},
        {"let go, idle 5.2 s", T::OnLevelStarted, false, 5.2f, 1, true},
        {"fight start forbids", T::OnFightStarted, false, 6.f, 0, false},
        {"combat after level 1 allows", T::OnFightCombatStarted, false, 5.2f, 1, true},
        {"a win forbids", T::OnLevelWin, false, 6.f, 0, false},
    };
    ILevelSession::SetCurrent(nullptr);  // the level's own end must not interfere
    for (const auto& s : steps) {
        const int before = tutorial->HandShownCount();
        if (s.event != T::OnLevelStarted) GameEvents::TriggerGameEvent(s.event);
        if (s.touch) engine::input::Input::InjectPointer(true, {270.f, 100.f});
        Run(s.seconds);
        if (s.touch) engine::input::Input::InjectPointer(false, {270.f, 100.f});
        Frames(1, kDt);
        EXPECT_EQ(tutorial->HandShownCount() - before, s.newShows) << s.step;
        EXPECT_EQ(tutorial->IsHandShown(), s.shownAtEnd) << s.step;
        EXPECT_FALSE(tutorial->IsFightHintRunning()) << s.step;
    }
    EXPECT_FALSE(tutorial->_directionArrow);
    EXPECT_FALSE(tutorial->_chestArrow);
}

TEST_F(HudTest, LevelOneShowsTheGroundArrowFromThreeUnitsAndTheEggArrow) {
    SetSaved(1);
    ASSERT_NE(OpenGameplay(), nullptr);
    RunToCollect();
    TutorialController* tutorial = Tutorial();
    ASSERT_TRUE(tutorial->_directionArrow);
    ASSERT_TRUE(tutorial->_chestArrow);
    AbstractStickmanLogicController* player = GameplayController::Instance()->GetLevelController()->GetPlayerBrain();
    engine::Transform& egg = player->Container()->EggComponent()->GetTransform();
    const struct {
        float distance;
        bool arrow;
    } cases[] = {{2.f, false}, {3.2f, true}, {6.f, true}, {0.5f, false}};
    for (const auto& c : cases) {
        player->Character()->GetTransform().SetPosition(egg.Position() + engine::Vec3(c.distance, 0.f, 0.f));
        tutorial->LateUpdate();  // the arrows follow after the frame's moves
        EXPECT_EQ(tutorial->_directionArrow->ActiveSelf(), c.arrow) << c.distance;
        if (c.arrow) {
            EXPECT_NEAR(tutorial->_directionArrow->GetTransform().Position().y, 0.1f, 1e-4f);
        }
    }
    const engine::Vec3 above = tutorial->_chestArrow->GetTransform().Position();
    EXPECT_NEAR(above.x, egg.Position().x, 1e-4f);
    EXPECT_NEAR(above.y, egg.LocalScale().y + 2.f, 1e-4f);
    GameEvents::TriggerGameEvent(T::OnFightStarted);
    EXPECT_FALSE(tutorial->_directionArrow->ActiveSelf());
    EXPECT_FALSE(tutorial->_chestArrow->ActiveSelf());
}

TEST_F(HudTest, LevelOneCombatWithoutRivalFightersGivesTheHandBack) {
    SetSaved(1);
    ASSERT_NE(OpenGameplay(), nullptr);
    Run(0.6f);
    ILevelSession::SetCurrent(nullptr);
    GameEvents::TriggerGameEvent(T::OnFightCombatStarted);
    TutorialController* tutorial = Tutorial();
    EXPECT_FALSE(tutorial->IsFightHintRunning());
    EXPECT_TRUE(tutorial->_isDragTomoveTutorialAllowed);
    EXPECT_FALSE(tutorial->_shootTutorialText->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace hudtest
