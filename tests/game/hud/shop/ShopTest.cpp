// The shop: tiles built to fit the list, prices, purchases for coins and for
// watched ads stored at once, selection, the pop-in, and the screen's preview,
// tint, close and back key.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/gate/AdsUlti.h"
#include "data/GameData.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ShopRewardData.h"
#include "data/events/GameConsts.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "engine/render/HumanoidFigure.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/app/screenstack/ScreenFixtures.h"
#include "hud/shop/ShopController.h"
#include "objects/ObjectsInstaller.h"
#include "services/analytics/FirebaseManager.h"
#include "support/TempDir.h"

namespace {

using namespace OrvanGames;
namespace SM = Halvorin::ScenesManager;
namespace pt = engine::platform::fakes;
using Halvorin::FirebaseManagerNS::FirebaseManager;
using OrvanGames::OrvanAdsManager::IAdsFacade;
using Skins = UserSaveData::UserSkinSaveManager;
using Wallet = UserSaveData::UserInventorySaveManager;
using RewardData = SO_ShopRewardData::RewardData;
using Price = SO_ShopRewardData::CurrencyRequiredType;

/// Answers rewarded ads from a script (true: the reward was earned); an empty script refuses.
class ScriptedFacade final : public IAdsFacade {
public:
    // Used up from the front, one answer for each rewarded ad asked for.
    std::deque<bool> script;
    std::vector<std::string> rewards;
    void ShowInterstitial(const std::string&, std::function<void()> done, float) override {
        if (done) done();
    }
    // The id is recorded whether or not the reward is earned. The answer is taken off the script
    // before the callback runs, so a callback that asks for another ad would get the next answer.
    void ShowReward(const std::string& id, std::function<void(bool)> done, float) override {
        rewards.push_back(id);
        // The empty check has to come first, as reading the front of an empty deque is undefined.
        bool earned = !script.empty() && script.front();
        if (!script.empty()) script.pop_front();
        if (done) done(earned);
    }
    void ShowBanner(const std::string&) override {}
};

/// A panel over a list the test gives.
class ListPanel final : public AbstractShopPanel {
public:
    std::vector<RewardData> items;
    // The panel's list is filled from the items here, so a test has to set them before it opens
    // the panel.
    void GetShopItemsData() override { _shopItemDataList = items; }
};

// Drops the state held in singletons and the asset cache, so the next use builds it again. It also
// clears the current ads facade, which is why SetUp installs its own only after this call.
void ResetGameState() {
    FirebaseManager::ResetForTests();
    UserSaveData::UserProgressManager::ResetForTests();
    Skins::ResetForTests();
    Wallet::ResetForTests();
    SO_GameGlobalParameters::ResetForTests();
    SO_ShopRewardData::ResetForTests();
    DataAssets::ClearCache();
    IAdsFacade::SetCurrent(nullptr);
}

// Each test gets its own data folder, fake analytics and scripted ads, with the game data, objects
// and shop installed. The panel tests build a bare list of tiles, while the screen tests open the
// real shop scene.
class ShopTest : public screenfixtures::ScreenStackTest {
protected:
    void SetUp() override {
        ScreenStackTest::SetUp();
        dataDir = testsupport::UniqueTempDir("shop");
        engine::storage::SetDataFolder(dataDir);
        // Storage is open before the managers are reset, so whatever they load next comes from
        // this test's empty folder and not from an earlier one.
        ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
        engine::platform::Platform::ResetAll();
        ResetGameState();
        analytics = std::make_shared<pt::FakeAnalytics>();
        analytics->autoAnswer = engine::platform::DependencyStatus::Available;
        engine::platform::Platform::InstallAnalytics(analytics);
        // The template is registered before the instance is asked for below, so that the resource
        // path already leads to an object carrying the component.
        engine::Resources::RegisterTemplate(FirebaseManager::resourcePath, [](engine::GameObject& root) {
            root.AddComponent<FirebaseManager>();
        });
        FirebaseManager::instance();
        IAdsFacade::SetCurrent(&facade);
        InstallGameData();
        InstallObjects();
        InstallShop();
        Frames(1, kDt);
        // Drops the events sent during start-up, so tests can count exact numbers of their own.
        analytics->ClearEvents();
    }
    void TearDown() override {
        // The engine goes first, while the managers, platform and storage that its objects may use
        // are still there. The store is closed before its folder is removed.
        engine.reset();
        ResetGameState();
        engine::platform::Platform::ResetAll();
        engine::storage::Storage::Close();
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dataDir, ec);
        ScreenStackTest::TearDown();
    }

    static std::shared_ptr<const SO_RewardableItem> Item(const std::string& path) {
        auto item = DataAssets::LoadRewardable(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(item) << path;
        return item;
    }
    static std::shared_ptr<const SO_Currency> Coin() { return DataAssets::Load<SO_Currency>("Inventory/Currency/Coin"); }
    static RewardData CoinPrice(const std::string& path, int amount) { return {Item(path), Price::Coin, Coin(), amount}; }
    // For an ad price the amount is the number of ads to watch, and there is no currency asset. A
    // price of 3 is shown as "1/3" after one ad.
    static RewardData AdPrice(const std::string& path, int ads) { return {Item(path), Price::RewardAd, nullptr, ads}; }

    /// A panel of `tiles` colour (or character) tiles over `items`, not yet opened.
    ListPanel* MakePanel(std::vector<RewardData> items, int tiles, bool characters = false) {
        engine::ui::Canvas* canvas = engine::ui::CreateCanvas("TestCanvas", 0, {540, 960});
        engine::ui::RectTransform* grid = engine::ui::CreateNode("Grid", &canvas->GetTransform());
        for (int i = 0; i < tiles; ++i) {
            if (characters) BuildCharacterTile(&grid->GetTransform(), "Item");
            else BuildColorTile(&grid->GetTransform(), "Item");
        }
        // The tiles are already under the grid when the panel is added, and the items and the
        // listener are set before the caller opens it. A selection made while opening is therefore
        // recorded too.
        auto* panel = grid->GetGameObject().AddComponent<ListPanel>();
        panel->items = std::move(items);
        panel->OnNewItemSelected.Add([this](const SO_RewardableItem& item) { selected.push_back(item.Name()); });
        return panel;
    }
    static std::string PriceText(AbstractShopItem& tile) { return tile._priceText->GetText(); }
    // A null object counts as hidden.
    static bool Shown(engine::GameObject* obj) { return obj && obj->ActiveSelf(); }

    // Returns copies in the order they were sent, so a test may keep them while more events
    // arrive.
    std::vector<pt::FakeAnalytics::Event> EventsNamed(const std::string& name) const {
        std::vector<pt::FakeAnalytics::Event> out;
        for (auto& e : analytics->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    /// The record as a relaunch reads it.
    static void Relaunch() {
        // Only the two save managers are dropped. Panels, tiles and recorded events stay, so a
        // test can go on tapping the same tile afterwards.
        Skins::ResetForTests();
        Wallet::ResetForTests();
    }
    /// Opens the shop as the first main screen; the live controller.
    ShopController* OpenShop() {
        // Closing the shop loads this screen, so it has to be known before the shop is used.
        screenfixtures::RegisterScreen("Gameplay");
        SM::Manager::Load(ShopController::SHOP_SCENE_NAME);
        // The first frame the screen is up, so its 0.5 s start within one frame of now.
        for (int i = 0; i < 40; ++i) {
            Frames(1, kDt);
            for (auto ref : engine::SceneManager::GetLoadedScenes())
                for (auto* root : ref.Get()->GetRootGameObjects())
                    if (auto* c = root->GetComponent<ShopController>(); c && !c->IsDestroyPending()) return c;
        }
        // After 40 frames without a shop the result is null, which callers have to check before
        // using it.
        return nullptr;
    }
    // Rounds to the nearest whole number of frames. Without the added half, a quotient such as
    // 29.9999 would be cut to 29 and the run would end a frame early.
    void Run(float seconds, float dt = kDt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    std::string dataDir;
    std::shared_ptr<pt::FakeAnalytics> analytics;
    ScriptedFacade facade;
    std::vector<std::string> selected;
};

// --- build -------------------------------------------------------------------

TEST_F(ShopTest, TilesAreClonedOrHiddenToFitTheList) {
    struct Case {
        int items, sceneTiles, tiles, hidden;
    } cases[] = {{10, 4, 10, 0}, {3, 4, 4, 1}, {4, 4, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items over " + std::to_string(c.sceneTiles) + " tiles");
        std::vector<RewardData> items;
        // The item is the same throughout, but the price counts up from 100, so the text on a tile
        // tells which entry it was given.
        for (int i = 0; i < c.items; ++i) items.push_back(CoinPrice("Inventory/ColorData/Color_Red", 100 + i));
        ListPanel* panel = MakePanel(items, c.sceneTiles);
        // Taken before the panel opens, to show below that the scene's own tile is kept in first
        // place and not replaced by a clone.
        auto* first = panel->GetGameObject().GetComponentInChildren<AbstractShopItem>();
        panel->OpenShop();
        ASSERT_EQ(static_cast<int>(panel->Tiles().size()), c.tiles);
        int hidden = 0;
        for (std::size_t i = 0; i < panel->Tiles().size(); ++i) {
            AbstractShopItem* tile = panel->Tiles()[i].Get();
            hidden += !tile->GetGameObject().ActiveSelf();
            // Every shown tile holds its own item and its own price, clones included.
            if (static_cast<int>(i) < c.items) {
                EXPECT_EQ(PriceText(*tile), std::to_string(100 + i));
            }
        }
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(panel->Tiles()[0].Get(), first);
        // Removes the whole canvas, and the frame after it lets the destruction go through before
        // the next case builds another of the same name.
        engine::Destroy(&panel->GetGameObject().GetComponentInParent<engine::ui::Canvas>()->GetGameObject());
        Frames(1, kDt);
    }
}

TEST_F(ShopTest, APanelWithoutTilesOrItemsLogsAndSkips) {
    // Two tiles with no items: both have to end up hidden.
    ListPanel* empty = MakePanel({}, 2);
    empty->OpenShop();
    Run(0.3f);
    EXPECT_TRUE(log.Contains("has no items"));
    for (auto& t : empty->Tiles()) EXPECT_FALSE(t->GetGameObject().ActiveSelf());

    // One item but no tile to clone from, so the tile list stays empty.
    ListPanel* noTiles = MakePanel({CoinPrice("Inventory/ColorData/Color_Red", 100)}, 0);
    noTiles->OpenShop();
    Run(0.3f);
    EXPECT_TRUE(log.Contains("holds no tile"));
    EXPECT_TRUE(noTiles->Tiles().empty());
}

// --- price -------------------------------------------------------------------

TEST_F(ShopTest, PriceShowsCoinsOrAdsWatchedAndHidesOnceOwned) {
    const std::string red = "Inventory/ColorData/Color_Red";
    // The call hands back the live record, so this write is what the tile reads later. It supplies
    // the 1 in "1/3".
    Skins::Instance().GetItemData(*Item(red)).RewardAdWatched = 1;
    struct Case {
        RewardData price;
        bool owned;
        std::string text;
        bool coinIcon, adIcon;
    } cases[] = {{CoinPrice(red, 1500), false, "1.50k", true, false},
                 {AdPrice(red, 3), false, "1/3", false, true},
                 {CoinPrice(red, 1500), true, "", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.empty() ? std::string("owned") : c.text);
        // Set before the panel is built, since the tile's look is checked right after opening.
        Skins::Instance().GetItemData(*Item(red)).IsOwned = c.owned;
        ListPanel* panel = MakePanel({c.price}, 1);
        panel->OpenShop();
        AbstractShopItem& tile = *panel->Tiles()[0];
        // The price section and the lock follow ownership alone, whichever way the item is paid
        // for.
        EXPECT_EQ(Shown(tile._priceSection.Get()), !c.owned);
        EXPECT_EQ(Shown(tile._lockedIcon.Get()), !c.owned);
        // For an owned item the whole section is hidden, so its text and icons are not checked.
        if (!c.owned) {
            EXPECT_EQ(PriceText(tile), c.text);
            EXPECT_EQ(tile._coinIcon->GetGameObject().ActiveSelf(), c.coinIcon);
            EXPECT_EQ(tile._adIcon->GetGameObject().ActiveSelf(), c.adIcon);
        }
    }
}

// --- purchase ----------------------------------------------------------------

TEST_F(ShopTest, ACoinPurchaseStoresCoinsAndItemAtOnce) {
    const std::string red = "Inventory/ColorData/Color_Red";
    // Adds the difference, so the balance is exactly 1000 whatever the wallet held: with 200 in
    // it, 800 would be added.
    Wallet::Instance().AddCurrency(*Coin(), 1000 - Wallet::Instance().GetCurrencyValue(*Coin()));
    ListPanel* panel = MakePanel({CoinPrice(red, 500)}, 1);
    panel->OpenShop();
    AbstractShopItem& tile = *panel->Tiles()[0];
    // One tap both buys and selects. No frame runs before the checks, so all of it has to happen
    // inside this call.
    tile.SelectItem();

    EXPECT_TRUE(tile.IsOwned());
    EXPECT_TRUE(tile.IsSelected());
    EXPECT_TRUE(tile.IsNoticed());
    EXPECT_TRUE(Shown(tile._selectedIcon.Get()));
    EXPECT_FALSE(Shown(tile._lockedIcon.Get()));
    ASSERT_EQ(selected, std::vector<std::string>{"Color_Red"});
    auto events = EventsNamed("Shop_color_buy_done");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].parameters.size(), 3u);
    EXPECT_EQ(events[0].parameters[0].name, "stage_id");
    EXPECT_EQ(events[0].parameters[1].name, "session_number");
    EXPECT_EQ(events[0].parameters[2].name, "color_id");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "Color_Red");

    Relaunch();  // no close of the shop: what a quit right now would keep
    // 1000 less the price of 500, read back from the store.
    EXPECT_FLOAT_EQ(Wallet::Instance().GetCurrencyValue(*Coin()), 500.f);
    EXPECT_TRUE(Skins::Instance().IsItemOwned(*Item(red)));
}

TEST_F(ShopTest, ACoinItemAboveTheBalanceOnlyLogsTheTry) {
    const std::string red = "Inventory/ColorData/Color_Red";
    Wallet::Instance().AddCurrency(*Coin(), 1000 - Wallet::Instance().GetCurrencyValue(*Coin()));
    // The price of 1500 is above the balance of 1000, so the tap must change neither the wallet
    // nor the item.
    ListPanel* panel = MakePanel({CoinPrice(red, 1500)}, 1);
    panel->OpenShop();
    AbstractShopItem& tile = *panel->Tiles()[0];
    const std::size_t before = log.lines.size();
    tile.SelectItem();
    // Exactly one new line, which also makes sure that the last line read below came from this
    // tap. The tile's name follows the text without a space.
    ASSERT_EQ(log.lines.size(), before + 1);
    EXPECT_EQ(log.lines.back().message, "Try Select Item" + tile.GetGameObject().Name());
    EXPECT_FALSE(tile.IsOwned());
    EXPECT_TRUE(selected.empty());
    EXPECT_FLOAT_EQ(Wallet::Instance().GetCurrencyValue(*Coin()), 1000.f);
    EXPECT_TRUE(EventsNamed("Shop_color_buy_done").empty());
}

TEST_F(ShopTest, WatchedAdsCountTowardTheItemAndSurviveARelaunch) {
    const std::string red = "Inventory/ColorData/Color_Red";
    // One answer for each of the four taps. The first ad counts, the second is refused and leaves
    // "1/3", the third makes "2/3", and the fourth completes the three that are needed.
    facade.script = {true, false, true, true};
    ListPanel* panel = MakePanel({AdPrice(red, 3)}, 1);
    panel->OpenShop();
    AbstractShopItem& tile = *panel->Tiles()[0];
    const char* expected[] = {"1/3", "1/3", "2/3"};
    for (int tap = 0; tap < 3; ++tap) {
        tile.SelectItem();
        Run(1.f);
        EXPECT_EQ(PriceText(tile), expected[tap]) << "tap " << tap + 1;
        EXPECT_FALSE(tile.IsOwned());
        if (tap == 1) {
            // Dropping the managers halfway shows that the first ad was stored without a purchase.
            // The next tap has to carry on from the reloaded count of 1.
            Relaunch();
            EXPECT_EQ(Skins::Instance().GetItemRewardAdsWatched(*Item(red)), 1);
        }
    }
    tile.SelectItem();
    Run(1.f);
    EXPECT_TRUE(tile.IsOwned());
    EXPECT_TRUE(tile.IsSelected());
    // Four requests, the refused one included, all with the same id.
    EXPECT_EQ(facade.rewards, std::vector<std::string>(4, "205"));
    EXPECT_EQ(EventsNamed("Shop_color_buy_done").size(), 1u);
    Relaunch();
    EXPECT_TRUE(Skins::Instance().IsItemOwned(*Item(red)));
}

// --- selection ---------------------------------------------------------------

TEST_F(ShopTest, OneTileIsSelectedAtATime) {
    const std::string red = "Inventory/ColorData/Color_Red", green = "Inventory/ColorData/Color_Green";
    // Both colours are owned beforehand, so the taps below only move the selection and never buy.
    Skins::Instance().SetItemUnlocked(*Item(red));
    Skins::Instance().SetItemUnlocked(*Item(green));
    Skins::Instance().SetEquipedColor(*DataAssets::Load<SO_ColorData>(green));
    ListPanel* panel = MakePanel({CoinPrice(red, 10), CoinPrice(green, 10)}, 2);
    panel->OpenShop();
    // The build selects the equipped item, once.
    EXPECT_EQ(selected, std::vector<std::string>{"Color_Green"});
    AbstractShopItem& a = *panel->Tiles()[0];
    AbstractShopItem& b = *panel->Tiles()[1];
    a.SelectItem();
    EXPECT_TRUE(a.IsSelected());
    EXPECT_FALSE(b.IsSelected());
    EXPECT_FALSE(b.IsEquiped());
    EXPECT_FALSE(Shown(b._selectedIcon.Get()));
    b.SelectItem();
    EXPECT_FALSE(a.IsSelected());
    EXPECT_FALSE(Shown(a._selectedIcon.Get()));
    b.SelectItem();  // already selected: nothing
    // One entry from the build and one for each real change. The last tap on the selected tile
    // adds none.
    EXPECT_EQ(selected, (std::vector<std::string>{"Color_Green", "Color_Red", "Color_Green"}));
    EXPECT_EQ(panel->CurrentSelectedItem(), &b);
}

TEST_F(ShopTest, LockedCharactersRenderUnlitUntilBought) {
    const std::string ch = "Inventory/SkinData/Character_1";
    Wallet::Instance().AddCurrency(*Coin(), 1000);
    ListPanel* panel = MakePanel({CoinPrice(ch, 100)}, 1, true);
    panel->OpenShop();
    // The panel holds its tiles by their base type, and the model and its layer belong to the
    // character tile.
    auto* tile = dynamic_cast<CharacterItem*>(panel->Tiles()[0].Get());
    ASSERT_TRUE(tile && tile->Model());
    EXPECT_EQ(tile->ModelLayer(), GameConsts::UI_3D_NOLIGHT_LAYER);
    tile->SelectItem();
    // Checked without a frame in between: buying has to switch the model to the lit layer at once.
    EXPECT_EQ(tile->ModelLayer(), GameConsts::UI_3D_LAYER);
    auto events = EventsNamed("Shop_skin_buy_done");
    ASSERT_EQ(events.size(), 1u);
    // The item id comes last, and is named differently here than for a colour, which sends
    // "color_id".
    EXPECT_EQ(events[0].parameters.back().name, "skin_id");
}

TEST_F(ShopTest, TilesPopInOneEverySeventyMilliseconds) {
    std::vector<RewardData> items;
    for (int i = 0; i < 4; ++i) items.push_back(CoinPrice("Inventory/ColorData/Color_Red", 100));
    ListPanel* panel = MakePanel(items, 4);
    panel->OpenShop();
    const float dt = 0.01f;
    for (int step = 1; step <= 30; ++step) {
        Frames(1, dt);
        const float t = step * dt;
        for (int i = 0; i < 4; ++i) {
            const float scale = panel->Tiles()[i]->GetTransform().LocalScale().x;
            // Tile i starts at 0.07 i; a frame's slack either side of the boundary.
            if (t < 0.07f * i - 0.005f) {
                EXPECT_EQ(scale, 0.f) << "tile " << i << " at " << t;
            }
            if (t > 0.07f * i + dt + 0.005f) {
                EXPECT_GT(scale, 0.f) << "tile " << i << " at " << t;
            }
        }
    }
}

// --- screen ------------------------------------------------------------------

TEST_F(ShopTest, ThePreviewShowsTheEquippedLookAfterHalfASecond) {
    // The colour equipped before the shop opens, kept to compare with the preview's tint.
    auto blue = Skins::Instance().GetEquipedColor();
    ShopController* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(EventsNamed("Shop_show").size(), 1u);
    // Still short of the half second, so there is neither a model nor a current panel. The 0.2 s
    // below carry it past that point.
    Run(0.4f);
    EXPECT_FALSE(shop->_characterPreviewComponents._currentCharacter);
    EXPECT_EQ(shop->_currentPanel, nullptr);
    Run(0.2f);
    engine::GameObject* model = shop->_characterPreviewComponents._currentCharacter.Get();
    ASSERT_TRUE(model);
    // The addresses are compared: the current panel points at the controller's own character
    // panel.
    EXPECT_EQ(shop->_currentPanel, &shop->_characterPanel);
    auto* figure = model->GetComponentInChildren<engine::render::HumanoidFigure>();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->SharedMaterials()[0]->MainColor(), blue->GetMainMaterial().MainColor());
    // The colour panel is not built while the character panel is the one shown.
    EXPECT_FALSE(shop->_colorPanel.ShopPanelController->IsSetup());

    // A colour re-tints the preview at once.
    auto green = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Green");
    shop->UpdateCharacterSkinColor(*green);
    EXPECT_EQ(figure->SharedMaterials()[0]->MainColor(), green->GetMainMaterial().MainColor());
}

TEST_F(ShopTest, AColourBeforeThePreviewExistsIsEquippedWithoutATint) {
    ShopController* shop = OpenShop();
    ASSERT_TRUE(shop);
    auto green = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Green");
    // Called right after opening, before the half second is up, so there is no model to tint. The
    // colour still has to be equipped, without an error in the log.
    shop->UpdateCharacterSkinColor(*green);
    EXPECT_EQ(Skins::Instance().Data().EquipedColor, "Color_Green");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShopTest, ClosingOrTheBackKeyLoadsGameplayAndStoresTheLook) {
    // Both ways out have to save the look. Storage is kept between the rounds, so each uses its
    // own colour; the second could otherwise pass on what the first one stored.
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        ShopController* shop = OpenShop();
        ASSERT_TRUE(shop);
        Run(0.6f);
        auto green = DataAssets::Load<SO_ColorData>(back ? "Inventory/ColorData/Color_Red" : "Inventory/ColorData/Color_Green");
        shop->UpdateCharacterSkinColor(*green);
        if (back) PressBack();
        else shop->CloseShop();
        Run(1.5f);
        EXPECT_TRUE(Find("Gameplay"));
        // Read back from the store, so leaving the shop must have written the colour and not only
        // kept it in memory.
        Relaunch();
        EXPECT_EQ(Skins::Instance().Data().EquipedColor, back ? "Color_Red" : "Color_Green");
        // The second round needs a fresh start: the screen stack is reset, then the engine is
        // replaced. The new engine knows neither the input system nor the shop, so both are set up
        // again.
        SM::Manager::ResetForTests();
        engine.reset();
        engine = std::make_unique<::engine::Engine>();
        engine->AddSystem(&input_);
        InstallShop();
    }
}

}  // namespace
