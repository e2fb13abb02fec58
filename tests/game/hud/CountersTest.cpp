// The coin counter's count (retargeting, sound pacing, other currencies) and
// the key icons (0 to 3, the cap, a key added during a shrink, auto-hide).
#include "HudFixture.h"

#include "data/assets/DataAssets.h"
#include "data/events/MathWrapper.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/ui/UIFactory.h"
#include "hud/hud/CurrencyUIController.h"
#include "hud/hud/KeyUIController.h"

namespace hudtest {
namespace {

using UserSaveData::UserInventorySaveManager;

class CountersTest : public HudTest {
protected:
    CurrencyUIController* MakeCoins() {
        auto* canvas = engine::ui::CreateCanvas("Canvas", 0, {540.f, 960.f});
        auto* text = engine::ui::CreateText(&canvas->GetTransform(), "Amount", "", 30.f);
        auto* widget = text->GetGameObject().AddComponent<CurrencyUIController>();
        widget->_currencyData = coin;
        widget->_currencyText = text;
        Frames(1, kDt);
        return widget;
    }
    KeyUIController* MakeKeys(bool autoHide) {
        auto* canvas = engine::ui::CreateCanvas("Canvas", 0, {540.f, 960.f});
        auto* node = engine::ui::CreateNode("Keys", &canvas->GetTransform());
        auto* group = node->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
        auto* widget = node->GetGameObject().AddComponent<KeyUIController>();
        widget->_autoHide = autoHide;
        widget->_canvasGroup = group;
        for (int i = 0; i < 3; ++i)
            widget->_keyCollectedIcons.push_back(
                &engine::ui::CreateImage(&node->GetTransform(), "Key" + std::to_string(i))->GetGameObject());
        Frames(1, kDt);
        return widget;
    }
    static std::vector<bool> Shown(const KeyUIController& w) {
        std::vector<bool> out;
        for (auto& icon : w._keyCollectedIcons) out.push_back(icon->ActiveSelf());
        return out;
    }
    std::shared_ptr<const SO_Currency> coin = DataAssets::Load<SO_Currency>("Inventory/Currency/Coin");
};

TEST_F(CountersTest, ASecondChangeCountsOnFromTheValueShown) {
    ASSERT_NE(coin, nullptr);
    CurrencyUIController* w = MakeCoins();
    auto& inv = UserInventorySaveManager::Instance();
    const float start = inv.GetCurrencyValue(*coin);
    EXPECT_FLOAT_EQ(w->_currentAmount, start);
    inv.AddCurrency(*coin, 100.f);
    Frames(1, kDt);
    EXPECT_EQ(w->CoinSoundsPlayed(), 1);  // the first step always plays
    Run(0.2f);
    const float reached = w->_currentAmount;
    EXPECT_GT(reached, start);
    EXPECT_LT(reached, start + 100.f);
    inv.AddCurrency(*coin, 100.f);
    Frames(1, kDt);
    EXPECT_GE(w->_currentAmount, reached);           // on from the value shown, not from 0
    EXPECT_LT(w->_currentAmount, start + 100.f);     // and not from the first count's target
    Run(0.6f);
    EXPECT_FLOAT_EQ(w->_currentAmount, start + 200.f);
    EXPECT_EQ(w->_currencyText->GetText(), MathWrapper::GetConvertedCurrencyToStringValue(start + 200.f));
    // About one coin sound per 0.1 s, whatever the frame rate: two counts of at most 0.5 s.
    EXPECT_LE(w->CoinSoundsPlayed(), 12);
    EXPECT_NEAR(w->GetTransform().LocalScale().x, 1.f, 1e-3f);  // the punch ends where it began
}

TEST_F(CountersTest, KeyIconsFollowTheCountFromZeroToTheCap) {
    auto& inv = UserInventorySaveManager::Instance();
    inv.ClearKeys();
    KeyUIController* w = MakeKeys(false);
    const std::vector<std::vector<bool>> expected = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        if (n > 0) inv.AddKey(engine::Vec3(0.f));  // the zero position: a refresh, no flight
        EXPECT_EQ(Shown(*w), expected[n]) << n << " keys added";
        EXPECT_EQ(w->_currentKey, std::min<int>(static_cast<int>(n), 3));
    }
}

TEST_F(CountersTest, AKeyAddedDuringTheShrinkKeepsItsIcon) {
    auto& inv = UserInventorySaveManager::Instance();
    inv.ClearKeys();
    inv.AddKey(engine::Vec3(0.f));
    inv.AddKey(engine::Vec3(0.f));
    KeyUIController* w = MakeKeys(false);
    ASSERT_EQ(Shown(*w), (std::vector<bool>{true, true, false}));
    inv.UseKey();
    Run(0.1f);
    inv.AddKey(engine::Vec3(0.f));  // back to two while icon 1 is still shrinking
    Run(0.4f);
    EXPECT_EQ(Shown(*w), (std::vector<bool>{true, true, false}));
    EXPECT_NEAR(w->_keyCollectedIcons[1]->GetTransform().LocalScale().x, 1.f, 1e-4f);
    // A plain use still hides the icon once it has shrunk.
    inv.UseKey();
    Run(0.4f);
    EXPECT_EQ(Shown(*w), (std::vector<bool>{true, false, false}));
    EXPECT_NEAR(w->_keyCollectedIcons[1]->GetTransform().LocalScale().x, 1.f, 1e-4f);
}

TEST_F(CountersTest, AutoHideFadesInOnAKeyAndOutAfterFourSeconds) {
    UserInventorySaveManager::Instance().ClearKeys();
    KeyUIController* w = MakeKeys(true);
    EXPECT_FLOAT_EQ(w->_canvasGroup->GetAlpha(), 0.f);
    UserInventorySaveManager::Instance().AddKey(engine::Vec3(0.f));
    Run(0.3f);
    EXPECT_FLOAT_EQ(w->_canvasGroup->GetAlpha(), 1.f);
    Run(3.5f);
    EXPECT_FLOAT_EQ(w->_canvasGroup->GetAlpha(), 1.f);
    Run(0.8f);
    EXPECT_FLOAT_EQ(w->_canvasGroup->GetAlpha(), 0.f);
    EXPECT_EQ(Shown(*w), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace hudtest
