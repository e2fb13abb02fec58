// The debug panel over the gameplay screen and the spinner of loading marks.
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "game/hud/GiftFixture.h"

namespace gifttest {
namespace {

// The parser answers with an optional, so text that is no number stays apart from a typed 0. The
// whole string has to be one number.
TEST(DebugLevelNumber, ParsesWholeNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // A leading space, a bare sign and the ".5" of "1.5" each spoil the entire text: "1.5" gives
    // no level rather than 1. The last case has eleven digits, past the 2147483647 that a 32-bit
    // int holds, and must come back empty, not wrapped or clamped.
    for (Case c : {Case{"12", 12}, Case{"-3", -3}, Case{"+4", 4}, Case{"abc", {}}, Case{"", {}}, Case{"1.5", {}},
                   Case{" 7", {}}, Case{"-", {}}, Case{"99999999999", {}}})
        EXPECT_EQ(DebugController::ParseLevelNumber(c.text), c.level) << '"' << c.text << '"';
}

class DebugPanelTest : public GiftTest {
protected:
    // Hangs a fresh panel under the open gameplay screen and returns it. The answer is null when
    // gameplay did not open, so each test asserts on it before use.
    DebugController* Panel() {
        GameplayController* g = OpenGameplay();
        if (!g) return nullptr;
        engine::Resources::Instantiate(DebugController::kTemplate, &g->GetTransform());
        Frames(2, kDt);
        return g->GetGameObject().GetComponentInChildren<DebugController>(true);
    }
};

TEST_F(DebugPanelTest, StartsOpenWithoutPauseAndTheTogglePausesThroughTheArbiter) {
    DebugController* d = Panel();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->_debugUI->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    d->ToggleDebugUI();  // closed
    EXPECT_FALSE(d->_debugUI->ActiveSelf());
    EXPECT_EQ(engine::TimeScaleArbiter::PauseCount(), 0);
    // A second holder makes the count matter: two holds while the panel is open, one after it
    // closes. Time must therefore stay at 0 until this one is released as well.
    auto other = engine::TimeScaleArbiter::HoldPause("another screen");
    d->ToggleDebugUI();  // open: paused
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    d->ToggleDebugUI();  // closed: its own pause only goes
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    other.Release();
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(DebugPanelTest, APanelOpenedAsTheLevelEndsHoldsTheResultOnlyUntilItCloses) {
    DebugController* d = Panel();
    ASSERT_NE(d, nullptr);
    GameplayController* g = GameplayController::Instance();
    ASSERT_NE(g, nullptr);
    g->StartGame();
    d->ToggleDebugUI();  // it starts open without a pause: closed
    g->Lose();
    d->ToggleDebugUI();  // opened just after the end: the level's end waits in game time
    const std::string lose = "Gameplay_lose_stage_" + std::to_string(g->LevelIndex());
    // Ten seconds is well beyond the 2.2 s that suffice after closing, so a missing event here is
    // owed to the pause and not to the usual delay of the result.
    Run(10.f);
    EXPECT_TRUE(EventsNamed(lose).empty()) << "the result came through the panel's pause";
    // Comparing the whole list also shows that nothing but the panel is holding time.
    EXPECT_EQ(engine::TimeScaleArbiter::PauseReasons(), std::vector<std::string>{"debug panel"});
    d->ToggleDebugUI();  // closed, as a player closes it
    Run(2.2f);
    EXPECT_EQ(EventsNamed(lose).size(), 1u) << "the result must follow once the panel is closed";
    EXPECT_EQ(engine::TimeScaleArbiter::PauseCount(), 0);
}

TEST_F(DebugPanelTest, LoadsALevelByNumberAndGrantsCoinsAndKeys) {
    DebugController* d = Panel();
    ASSERT_NE(d, nullptr);
    // Saved progress is set to 2 so that the later check can tell the level being played, 12, from
    // the level stored, which a debug load must leave alone.
    SetSaved(2);
    d->inputField->SetTextWithoutNotify("abc");
    d->LoadLevel();
    Run(0.5f);
    EXPECT_FALSE(SM::Manager::IsChangingMainScene());
    d->inputField->SetTextWithoutNotify("12");
    d->LoadLevel();
    GameplayController* g = SettleGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->LevelIndex(), 12);
    EXPECT_EQ(Progress().LevelIndex, 2);

    // A negative number is handed on as it stands; the gameplay screen plays level 1 for it.
    engine::Resources::Instantiate(DebugController::kTemplate, &g->GetTransform());
    Frames(1, kDt);
    // The earlier panel hung under the gameplay screen that the load replaced, so both g and d are
    // fetched again after a load.
    d = g->GetGameObject().GetComponentInChildren<DebugController>(true);
    ASSERT_NE(d, nullptr);
    d->inputField->SetTextWithoutNotify("-3");
    d->LoadLevel();
    g = SettleGameplay();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->LevelIndex(), -3);
    EXPECT_EQ(LevelPath(*g), "LevelData/Level_1");

    // The newly loaded screen may or may not carry a panel, so one is added just when the search
    // finds none.
    d = g->GetGameObject().GetComponentInChildren<DebugController>(true);
    if (!d) {
        engine::Resources::Instantiate(DebugController::kTemplate, &g->GetTransform());
        Frames(1, kDt);
        d = g->GetGameObject().GetComponentInChildren<DebugController>(true);
    }
    ASSERT_NE(d, nullptr);
    const float before = Coins();
    d->AddCoin();
    d->AddCurrency();
    // The two buttons are checked by their sum, 600 coins together. The same total after the
    // currency is cleared shows that neither press added anything.
    EXPECT_FLOAT_EQ(Coins(), before + 600.f);
    d->_testCurrency.reset();
    d->AddCoin();  // no currency: logged, nothing added
    d->AddCurrency();
    EXPECT_FLOAT_EQ(Coins(), before + 600.f);
    SetKeys(0);
    d->AddKey();
    EXPECT_EQ(Inv().GetKeyValue(), 1);
    d->OpenGift();
    Run(0.5f);
    EXPECT_NE(Screen<GiftController>(), nullptr);
}

TEST_F(GiftTest, AutoRotateStepsOnRealTimeWhilePaused) {
    auto* go = engine::GameObject::Create("Mark");
    auto* r = go->AddComponent<Halvorin::Utils::AutoRotate>();
    auto* still = engine::GameObject::Create("Still")->AddComponent<Halvorin::Utils::AutoRotate>();
    // This one follows game time, so under the pause it must keep its angle while the other turns.
    still->ignoreTimeScale = false;
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    Frames(1, 0.01f);
    const auto angle = [](engine::Component* c) { return c->GetTransform().LocalEulerAngles().z; };
    // Frames of 0.01 s: a step at most every 0.03 s and at most one per frame.
    int steps = 0;
    float last = angle(r);
    const float stillAt = angle(still);
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.01f);
        const float now = angle(r);
        if (std::abs(now - last) > 1e-3f) {
            ++steps;
            // Angles wrap at 360, so the difference is folded: from 10 to 340 degrees reads as
            // 330, which becomes the real step of -30.
            float d = std::remainder(now - last, 360.f);
            EXPECT_NEAR(d, -30.f, 1e-2f);
        }
        last = now;
    }
    // Thirty frames make 0.3 s. A step every third frame gives 10; if rounding delays each step to
    // the fourth frame, 30 / 4 still gives 7.
    EXPECT_GE(steps, 7);
    EXPECT_LE(steps, 10);
    // Long frames: still one step each.
    const float before = angle(r);
    Frames(1, 1.f);
    // Catching up on a whole second would take 33 steps, or -990 degrees, which folds to 90 and so
    // could not pass for a single step.
    EXPECT_NEAR(std::remainder(angle(r) - before, 360.f), -30.f, 1e-2f);
    EXPECT_NEAR(angle(still), stillAt, 1e-3f);  // game time stands still
    (void)go;
}

}  // namespace
}  // namespace gifttest
