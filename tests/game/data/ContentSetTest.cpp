// The shipped content set: every data asset loads and validates, and the set
// holds what the game needs (themes, items, prices, sounds).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "DataFixture.h"
#include "engine/core/Resources.h"

using namespace OrvanGames;

namespace {

namespace fs = std::filesystem;

// Object templates are registered by the gameplay code that builds them.
// While those builders are still being written this test lists the missing
// ones; switch this on once every template of the content set is registered.
constexpr bool kTemplatesMustExist = false;

class ContentSet : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        datatest::ResetGameData();
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        datatest::ResetGameData();
        EngineTest::TearDown();
    }
    int Errors() const { return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception); }
    fs::path Root() const { return engine::Resources::ContentRoot(); }
};

TEST_F(ContentSet, EveryDataAssetLoadsWithoutError) {
    ASSERT_TRUE(SO_GameGlobalParameters::Instance());
    ASSERT_TRUE(SO_ShopRewardData::Instance());
    ASSERT_TRUE(SO_GameSoundData::Instance());
    // Every item file, whether a list refers to it or not.
    for (const char* folder : {"Inventory/SkinData", "Inventory/ColorData", "Inventory/Currency"}) {
        for (const auto& e : fs::directory_iterator(Root() / folder)) {
            std::string path = std::string(folder) + "/" + e.path().stem().string();
            EXPECT_TRUE(DataAssets::LoadRewardable(path)) << path;
        }
    }
    EXPECT_EQ(Errors(), 0);
    EXPECT_FALSE(log.Contains("Cant Load"));
}

TEST_F(ContentSet, ItemsIncludeTheDefaultsAndHaveUniqueNames) {
    std::set<std::string> names;
    int characters = 0, colours = 0;
    for (const auto& [folder, count] : {std::pair{"Inventory/SkinData", &characters}, {"Inventory/ColorData", &colours},
                                        {"Inventory/Currency", (int*)nullptr}}) {
        for (const auto& e : fs::directory_iterator(Root() / folder)) {
            EXPECT_TRUE(names.insert(e.path().stem().string()).second) << "duplicate item name " << e.path();
            if (count) ++*count;
        }
    }
    EXPECT_GE(characters, 6);
    EXPECT_GE(colours, 8);
    EXPECT_TRUE(names.count("Character_0"));
    EXPECT_TRUE(names.count("Color_Blue"));
    EXPECT_TRUE(names.count("Coin"));
}

TEST_F(ContentSet, ShopSellsEveryItemAndDefaultsAreFree) {
    auto shop = SO_ShopRewardData::Instance();
    ASSERT_TRUE(shop);
    bool coinPrice = false, adPrice = false;
    for (const auto* list : {&shop->_shopCharacterItems, &shop->_shopColorItems})
        for (const auto& item : *list) {
            coinPrice |= item._currencyRequired == SO_ShopRewardData::CurrencyRequiredType::Coin;
            adPrice |= item._currencyRequired == SO_ShopRewardData::CurrencyRequiredType::RewardAd;
        }
    EXPECT_TRUE(coinPrice && adPrice);
    EXPECT_EQ(shop->_shopCharacterItems.front()._rewardItem->Name(), "Character_0");
    EXPECT_EQ(shop->_shopColorItems.front()._rewardItem->Name(), "Color_Blue");
    EXPECT_FALSE(shop->_bestGifts.empty());
}

TEST_F(ContentSet, EveryPlayedSoundHasAClip) {
    auto sounds = SO_GameSoundData::Instance();
    ASSERT_TRUE(sounds);
    std::set<std::string> clips;
    for (const auto& e : SO_GameSoundData::Entries()) {
        const auto& s = (*sounds).*e.field;
        std::string n = e.name;
        if (n == "_load" || n == "_electricSound") continue;  // nothing plays these
        EXPECT_FALSE(s._sound.empty() && s._randomSounds.empty()) << n;
        if (!s._sound.empty()) clips.insert(s._sound);
        for (const auto& v : s._randomSounds) clips.insert(v);
    }
    // The clips are generated into content/sounds/ by the audio tools.
    bool generated = fs::exists(Root() / "sounds") && !fs::is_empty(Root() / "sounds");
    for (const auto& clip : clips) {
        EXPECT_EQ(clip.rfind("sounds/", 0), 0u) << clip;
        if (generated) {
            EXPECT_TRUE(engine::Resources::Exists(clip, ".wav")) << clip << ".wav is missing";
        }
    }
}

TEST_F(ContentSet, ListsTemplatesNotYetRegistered) {
    auto p = SO_GameGlobalParameters::Instance();
    ASSERT_TRUE(p);
    std::set<std::string> templates;
    for (const auto& s : p->_botSkins) {
        templates.insert(s->GetStickmanPrefab());
        templates.insert(s->GetStickmanShopPrefab());
    }
    for (const auto& t : p->_themes) {
        templates.insert(t._themeData->GetBrickPrefab());
        templates.insert(t._themeData->GetContainerPrefab());
        for (const auto& g : t._themeData->GetGunsInTheme()) templates.insert(g->GetGunPrefab());
    }
    std::string missing;
    for (const auto& t : templates)
        if (!engine::Resources::HasTemplate(t)) missing += "\n  " + t;
    if (!missing.empty()) {
        std::cout << "Object templates named by the content set and not registered yet:" << missing << "\n";
        ::testing::Test::RecordProperty("missing_templates", missing);
    }
    if (kTemplatesMustExist) {
        EXPECT_TRUE(missing.empty()) << missing;
    }
}

}  // namespace
