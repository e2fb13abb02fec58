/*
 * Opens the gift screen on top of a running gameplay screen and gives tests control over what
 * would otherwise vary: the answer to a rewarded ad, the random draws and the number of keys held.
 * SetUp prepares the base gameplay first, then installs the gift and debug screens and puts the
 * ads facade and the seeded generator in place. A test calls OpenGift with a key count, may swap
 * the screen's reward pools for entries from MakeEntry, and then taps chests.
 */
#pragma once
// "Gift" opened over the real gameplay screen, with an ads facade whose
// rewarded answer the test sets, and pools the test builds from shipped items.
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_Currency.h"
#include "data/assets/SO_StickmanData.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/gameplay/GameplayFixture.h"
#include "hud/debug/DebugController.h"
#include "hud/debug/DebugInstaller.h"
#include "hud/gifts/GiftController.h"

namespace gifttest {

using namespace OrvanGames;
using namespace gameplaytest;
using UserSaveData::UserInventorySaveManager;
using UserSaveData::UserSkinSaveManager;
using Entry = SO_ShopRewardData::GiftRewardData;

class RewardFacade final : public IAdsFacade {
public:
    // Read at the moment of each ShowReward call, so a test can let one ad fail and the next
    // succeed. The callback runs before the call returns, and no waiting is needed.
    bool rewardResult = true;
    std::vector<std::string> rewards;
    void ShowInterstitial(const std::string&, std::function<void()> done, float) override {
        if (done) done();
    }
    void ShowReward(const std::string& id, std::function<void(bool)> done, float) override {
        rewards.push_back(id);
        if (done) done(rewardResult);
    }
    void ShowBanner(const std::string&) override {}
};

inline std::shared_ptr<const Entry> MakeEntry(std::shared_ptr<const SO_RewardableItem> item, int amount) {
    // Every call builds a separate object, so two entries with the same item and amount still
    // differ by address.
    auto e = std::make_shared<Entry>();
    e->_rewardItem = std::move(item);
    e->_amount = amount;
    return e;
}
inline std::shared_ptr<const SO_Currency> Coin() { return DataAssets::Load<SO_Currency>("Inventory/Currency/Coin"); }
inline std::shared_ptr<const SO_StickmanData> Character(int i) {
    return DataAssets::Load<SO_StickmanData>("Inventory/SkinData/Character_" + std::to_string(i));
}
inline std::shared_ptr<const SO_ColorData> Colour(const std::string& n) {
    return DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_" + n);
}

class GiftTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        InstallGiftAndDebug();
        IAdsFacade::SetCurrent(&ads);
        GiftController::random = &rng;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        GiftController::random = nullptr;
        GameplayTest::TearDown();
    }

    static UserInventorySaveManager& Inv() { return UserInventorySaveManager::Instance(); }
    static void SetKeys(int n) {
        // Clearing first makes the count exact, whatever the save held before.
        Inv().ClearKeys();
        for (int i = 0; i < n; ++i) Inv().AddKey(engine::Vec3(0.f));
    }
    static float Coins() { return Inv().GetCurrencyValue(*Coin()); }

    /// Gameplay, then "Gift" on top with `keys` held; the live gift screen.
    GiftController* OpenGift(int keys) {
        if (!OpenGameplay()) return nullptr;
        SetKeys(keys);
        SM::Manager::Add(GiftController::GIFT_SCENE_NAME);
        // Waits up to 40 frames for the screen to appear; if it does not, the result is null and
        // the caller's assertion reports it.
        for (int i = 0; i < 40 && !Screen<GiftController>(); ++i) Frames(1, kDt);
        Run(0.5f);
        return Screen<GiftController>();
    }
    static ChestItemController* Chest(GiftController& g, std::size_t i) { return g._chests.at(i).Get(); }
    static bool OfferShown(GiftController& g) { return g._getMoreKeyButtonsParent->ActiveSelf(); }

    RewardFacade ads;
    // A fixed seed makes the draws repeat from run to run.
    engine::Random rng{7};
};

}  // namespace gifttest
