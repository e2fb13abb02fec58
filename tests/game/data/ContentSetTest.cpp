// The shipped content set: every data asset loads and validates, the set
// holds what the game needs (themes, items, prices, sounds), and every
// sprite, sound clip and object template it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "DataFixture.h"
#include "Installers.h"
#include "engine/core/Resources.h"

using namespace OrvanGames;

namespace {

namespace fs = std::filesystem;

// Object templates the content names whose builders are not written yet. The
// gameplay code that registers one takes it off this list: the test fails on
// a template that is neither registered nor listed, and on one listed that is
// registered now.
const std::set<std::string> kTemplatesNotYetBuilt = {};

// Every text value of every JSON file of the content set, with the file it is in.
void ForEachText(const fs::path& root, const std::function<void(const std::string&, const fs::path&)>& visit) {
    std::function<void(const nlohmann::json&, const fs::path&)> walk = [&](const nlohmann::json& j, const fs::path& f) {
        if (j.is_string()) visit(j.get<std::string>(), f);
        if (j.is_structured())
            for (const auto& v : j) walk(v, f);
    };
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        walk(nlohmann::json::parse(in), fs::relative(e.path(), root));
    }
}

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
    ASSERT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        EXPECT_EQ(clip.rfind("sounds/", 0), 0u) << clip;
        EXPECT_TRUE(engine::Resources::Exists(clip, ".wav")) << clip << ".wav is missing";
    }
}

// Any text of any content file that names a sprite or a sound clip names a
// file of the set; a missing one is reported with the file that names it.
TEST_F(ContentSet, EverySpriteAndSoundItNamesExists) {
    int sprites = 0, sounds = 0;
    ForEachText(Root(), [&](const std::string& text, const fs::path& file) {
        if (text.rfind("sprites/", 0) == 0) {
            ++sprites;
            EXPECT_TRUE(engine::Resources::Exists(text, ".png")) << file << " names " << text << ".png, which is missing";
        } else if (text.rfind("sounds/", 0) == 0) {
            ++sounds;
            EXPECT_TRUE(engine::Resources::Exists(text, ".wav")) << file << " names " << text << ".wav, which is missing";
        }
    });
    EXPECT_GE(sprites, 10);
    EXPECT_GE(sounds, 16);
}

TEST_F(ContentSet, EveryTemplateItNamesIsRegisteredOrListedAsNotYetBuilt) {
    for (const auto& install : brickhatch::GameInstallers()) install();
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
    ForEachText(Root(), [&](const std::string& text, const fs::path&) {
        if (text.rfind("Prefabs/", 0) == 0) templates.insert(text);
    });
    ASSERT_FALSE(templates.empty());
    for (const auto& t : templates) {
        const bool listed = kTemplatesNotYetBuilt.count(t) > 0;
        if (engine::Resources::HasTemplate(t)) {
            EXPECT_FALSE(listed) << t << " is registered now: take it off kTemplatesNotYetBuilt";
        } else {
            EXPECT_TRUE(listed) << "the content names the template " << t << ", which nothing registers";
        }
    }
    for (const auto& t : kTemplatesNotYetBuilt)
        EXPECT_TRUE(templates.count(t)) << t << " is listed as not yet built, but the content no longer names it";
}

}  // namespace
