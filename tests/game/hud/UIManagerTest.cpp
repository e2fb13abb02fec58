// The level HUD: the clock, the "TimeUp" warning, the replay gate, the bonus
// before the automatic start and the player name stored at level start.
#include "HudFixture.h"

#include <algorithm>

#include "app/screenstack/Manager.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace hudtest {
namespace {

using T = GameEvents::EventType;
using UserSaveData::UserInventorySaveManager;

// Minutes are not padded but seconds are: 75 gives "1:15" and 9 gives "0:09". A negative count is
// held at zero, so -4 shows "0:00" and not a minus sign.
TEST(HudClock, MinutesAndTwoDigitSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{75, "1:15"}, {9, "0:09"}, {600, "10:00"}, {0, "0:00"}, {59, "0:59"}, {-4, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(UIManager::FormatClock(c.seconds), c.text) << c.seconds;
}

TEST_F(HudTest, TheAutomaticStartShowsTheTitleTheLayoutAndTheCollectTime) {
    // The saved level has to be set before the scene opens, because the title is checked before a
    // single further frame is run by this test.
    SetSaved(2);
    ASSERT_NE(OpenGameplay(), nullptr);
    UIManager* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->_titleLevel->GetText(), "Level 2");
    EXPECT_TRUE(hud->_homeUI->ActiveSelf());
    EXPECT_FALSE(GameplayController::Instance()->IsGameStarted());
    // The automatic start falls within these 0.6 s. The checks above see the home layout with the
    // game not started, and those below see the gameplay layout.
    Run(0.6f);
    EXPECT_TRUE(GameplayController::Instance()->IsGameStarted());
    EXPECT_FALSE(hud->_homeUI->ActiveSelf());
    EXPECT_TRUE(hud->_gameplayUI->ActiveSelf());
    // The collect time is cut to whole seconds, as the clock text has no fractions.
    const int collect = static_cast<int>(GameplayController::Instance()->GetLevelController()->CollectTime());
    EXPECT_EQ(hud->_textClock->GetText(), UIManager::FormatClock(collect));
    // The level's ticks reach the clock.
    RunToCollect();
    // A little over two seconds holds at least one whole-second step, so the text must have left
    // its starting value. The exact reading is not pinned down.
    Run(2.1f);
    EXPECT_NE(hud->_textClock->GetText(), UIManager::FormatClock(collect));
}

// The counter is fed by hand. 12 and 11 leave the count at 0, 10 raises it to 1, and 9, 3 and 0
// must not raise it again. The level's own collect time has to be above ten, or the warning would
// already have fired at the start.
TEST_F(HudTest, TimeUpFiresOnceInTheLastTenSeconds) {
    ASSERT_NE(OpenGameplay(), nullptr);
    Run(0.6f);
    UIManager* hud = Hud();
    ASSERT_NE(hud, nullptr);
    for (int t : {12, 11}) hud->UpdateTimeCounter(t);
    EXPECT_EQ(hud->_timeAnimator->TimeUpCount(), 0);
    for (int t : {10, 9, 3, 0}) hud->UpdateTimeCounter(t);
    EXPECT_EQ(hud->_timeAnimator->TimeUpCount(), 1);
    EXPECT_EQ(hud->_textClock->GetText(), "0:00");
}

TEST_F(HudTest, ACollectTimeOfTenOrLessWarnsWhenTheLayoutFirstShows) {
    ASSERT_NE(OpenGameplay(), nullptr);
    // The time is replaced after the level is open but before the automatic start reads it. No
    // value above ten ever reaches the clock, so the warning cannot depend on seeing the step from
    // 11 to 10.
    GameplayController::Instance()->GetLevelController()->_collectTime = 8.f;
    Run(0.6f);
    EXPECT_EQ(Hud()->_timeAnimator->TimeUpCount(), 1);
    EXPECT_EQ(Hud()->_textClock->GetText(), "0:08");
}

// The comparison is strict: level 3 over threshold 3 shows no ad, level 4 does. With threshold 0,
// level 1 already shows one while level 0 still does not.
TEST(HudReplayGate, AnAdOnlyAboveTheThreshold) {
    const struct {
        int level, threshold;
        bool ad;
    } cases[] = {{3, 3, false}, {4, 3, true}, {0, 3, false}, {0, 0, false}, {1, 0, true}, {2, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UIManager::ReplayShowsAd(c.level, c.threshold), c.ad) << c.level << " over " << c.threshold;
}

TEST_F(HudTest, ReplayBeforeAnyFetchUsesTheDefaultThresholdAndRestartsOnce) {
    // Before any fetch the threshold is the default 3, not 0: level 1 and 3 restart without an ad, 4 shows "302".
    const struct {
        int level;
        bool ad;
    } cases[] = {{1, false}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        // Emptied in each round, so the ids compared below belong to this level alone.
        facade.inters.clear();
        GameplayController* before = OpenGameplay(c.level);
        ASSERT_NE(before, nullptr);
        Run(0.6f);
        ASSERT_EQ(Hud()->LevelShowAds(), 3);
        Hud()->OnClickButtonReplay();
        Hud()->OnClickButtonReplay();  // a second tap is ignored
        Hud()->OnClickButtonReplay();
        // The exact list is compared, so level 4 must show one "302" for three taps, and levels 1
        // and 3 must show nothing.
        EXPECT_EQ(facade.inters, c.ad ? std::vector<std::string>{"302"} : std::vector<std::string>{}) << c.level;
        // No frame has run since the taps, so each accepted tap would still be waiting here. One
        // pending change means the later taps queued no second restart.
        EXPECT_EQ(SM::SceneManagerWrapper::PendingChanges(), 1) << c.level;
        GameplayController* after = SettleGameplay();
        ASSERT_NE(after, nullptr);
        // The old pointer is only compared, never read, since its scene has been replaced by now.
        EXPECT_NE(after, before);
    }
    EXPECT_EQ(Progress().LevelIndex, 1);  // a replay never touches progress
}

TEST_F(HudTest, TheBonusBeforeTheAutomaticStartStartsAtOnceWithTenBricks) {
    GrantingFacade granting;
    IAdsFacade::SetCurrent(&granting);
    int started = 0;
    // The comparison adds 1 for a level start and 0 for other events. A final count of 1 shows
    // that the automatic start does not announce the level again.
    auto token = engine::EventBus::Register<GameEvents>([&](const GameEvents& e) { started += e.eventType == T::OnLevelStarted; });
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    ASSERT_FALSE(g->IsGameStarted());
    StickmanInventory* stack = g->GetLevelController()->GetPlayerBrain()->Character()->Inventory();
    // Counted before the bonus, so the check holds for whatever number of bricks the level hands
    // out at first.
    const std::size_t bricks = stack->BricksInInventory().size();
    Hud()->GetFreeBulletWithAd();
    EXPECT_EQ(granting.rewards, std::vector<std::string>{"201"});
    // No frame runs between the request and this check, so a granted reward has to start the level
    // inside the call itself.
    EXPECT_TRUE(g->IsGameStarted());
    EXPECT_TRUE(Hud()->_gameplayUI->ActiveSelf());
    Run(1.5f);  // past the automatic start, which only switches the layout again
    engine::EventBus::Unregister<GameEvents>(token);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stack->BricksInInventory().size(), bricks + 10);
    IAdsFacade::SetCurrent(&facade);
}

TEST_F(HudTest, ARefusedBonusNeitherStartsNorAddsBricks) {
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    StickmanInventory* stack = g->GetLevelController()->GetPlayerBrain()->Character()->Inventory();
    const std::size_t bricks = stack->BricksInInventory().size();
    Hud()->GetFreeBulletWithAd();  // the recording facade refuses rewards
    // Two frames give a late reaction the chance to show, yet stay short of the automatic start,
    // which would set the started flag by itself.
    Frames(2, kDt);
    EXPECT_FALSE(g->IsGameStarted());
    EXPECT_EQ(stack->BricksInInventory().size(), bricks);
}

TEST_F(HudTest, ThePlayerNameIsStoredWhenTheLevelStarts) {
    ASSERT_NE(OpenGameplay(), nullptr);
    // After the reset below, the name is left only in this input field, so the value stored at the
    // start has to come from here again.
    Hud()->_nameInput->SetText("Zed");
    Frames(1, kDt);
    EXPECT_EQ(UserInventorySaveManager::Instance().GetPlayername(), "Zed");
    // Only in memory until the level starts.
    UserInventorySaveManager::ResetForTests();
    EXPECT_NE(UserInventorySaveManager::Instance().GetPlayername(), "Zed");
    Frames(1, kDt);
    Run(0.6f);
    UserInventorySaveManager::ResetForTests();  // read back from the store
    EXPECT_EQ(UserInventorySaveManager::Instance().GetPlayername(), "Zed");
}

TEST_F(HudTest, TheClockShrinksAtTheFightAndTheTopButtonsAtTheWin) {
    ASSERT_NE(OpenGameplay(), nullptr);
    Run(0.6f);
    UIManager* hud = Hud();
    GameEvents::TriggerGameEvent(T::OnFightStarted);
    Run(0.3f);
    EXPECT_NEAR(hud->_timeAnimator->GetTransform().LocalScale().x, 0.f, 1e-4f);
    // The fight shrinks the clock alone; the replay button keeps its full size until the win.
    EXPECT_NEAR(hud->_replayBtn->GetTransform().LocalScale().x, 1.f, 1e-4f);
    GameEvents::TriggerGameEvent(T::OnLevelWin);
    Run(0.3f);
    // The casts give the three different component types one common base, which a braced list in a
    // range-for needs.
    for (engine::Component* c : {static_cast<engine::Component*>(hud->_replayBtn.Get()),
                                 static_cast<engine::Component*>(hud->_titleLevel.Get()),
                                 static_cast<engine::Component*>(hud->_settingBtn.Get())})
        EXPECT_NEAR(c->GetTransform().LocalScale().x, 0.f, 1e-4f) << c->GetGameObject().Name();
}

TEST_F(HudTest, TheWinScreenDrawsOverTheHud) {
    // The HUD's own canvas once stayed a screen overlay and drew over every screen opened
    // on the level: the clock and the tutorial hand lay on top of the win panel.
    ASSERT_NE(OpenGameplay(), nullptr);
    Run(0.6f);
    GameplayController::Instance()->Win();
    Halvorin::ScenesManager::Controller* win = nullptr;
    // Waits up to ten simulated seconds and stops at the first frame where the win screen is on
    // top.
    for (float t = 0; t < 10.f && !win; t += kDt) {
        Frames(1, kDt);
        auto* top = Halvorin::ScenesManager::Manager::TopController();
        if (top && top->SceneName() == WinController::WIN_SCENE_NAME) win = top;
    }
    ASSERT_NE(win, nullptr) << "the win screen never opened";
    engine::ui::UISystem* ui = engine::ui::UISystem::Current();
    ASSERT_NE(ui, nullptr);
    ui->UpdateLayout();
    const std::vector<engine::ui::Canvas*> order = ui->SortedCanvases();
    // Gives the place in the draw order, or the length of the list for a canvas that is not in it.
    // That is why both places are checked against the length first: an absent win canvas would
    // otherwise seem to come after the HUD.
    auto at = [&](const engine::ui::Canvas* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    engine::ui::Canvas* hudCanvas = Hud()->GetGameObject().GetComponentInChildren<engine::ui::Canvas>(true);
    ASSERT_NE(hudCanvas, nullptr);
    ASSERT_NE(win->Canvas(), nullptr);
    ASSERT_LT(at(hudCanvas), static_cast<std::ptrdiff_t>(order.size()));
    ASSERT_LT(at(win->Canvas()), static_cast<std::ptrdiff_t>(order.size()));
    // A canvas later in the order is drawn over the earlier ones, so the HUD has to come first.
    EXPECT_LT(at(hudCanvas), at(win->Canvas()));
}

}  // namespace
}  // namespace hudtest
