// Data assets: shared accessors, validation errors, the theme table and the
// shop and gift lists, over a private copy of the content set.
#include <gtest/gtest.h>

#include <set>

#include "DataFixture.h"
#include "engine/core/Random.h"
#include "data/assets/SO_SkillData.h"

using namespace OrvanGames;
using datatest::DataTest;
using datatest::FakeRemoteConfig;

namespace {

// Edits JSON in the private content folder, lets the shared accessors load it, then compares what
// they return and log. An accessor keeps what it has loaded, so an asset has to be rewritten
// before the first successful Instance() of a test. In the same way a FakeRemoteConfig has to be
// installed before the first theme lookup, since the choice is read once per run. The
// parameterised suites take one broken field or one theme choice per row, and the fixture resets
// the shared state before and after each test.
const char* kParams = "_Game Setting/GameParameters";
const char* kShop = "_Game Setting/ShopRewardSetting";

class DataAssetsTest : public DataTest {};

TEST_F(DataAssetsTest, SharedAccessorLogsNameOrCantLoadAndRetries) {
    // The JSON is kept in memory before the file goes, because it is written back further down.
    auto good = ReadAsset(kParams);
    std::filesystem::remove(content / (std::string(kParams) + ".json"));
    // The file was removed without WriteAsset, so the resource cache has to be dropped by hand
    // here.
    engine::Resources::ClearCache();

    EXPECT_EQ(SO_GameGlobalParameters::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Cant Load"));

    // WriteAsset restores the file and clears the resource and asset caches, but not the
    // accessor's own state. The next call can only succeed if the accessor did not remember its
    // failure.
    WriteAsset(kParams, good);
    auto loaded = SO_GameGlobalParameters::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(log.Contains("GameParameters"));
    EXPECT_EQ(SO_GameGlobalParameters::Instance(), loaded);  // kept, not loaded again
}

// A designer asset broken one way: the load fails, an error line names the
// file and the field, and the log tells the problem where `detail` is given.
struct BrokenCase {
    const char* name;
    // Changes the parsed asset in place; the test writes the result back before the accessor loads
    // it.
    std::function<void(nlohmann::json&)> breakIt;
    const char* field;  // expected in the error line
    // Loads picks the accessor by this path, so a row that breaks the shop asset has to pass
    // kShop.
    const char* asset = kParams;
    const char* detail = "";  // expected in the log
    // Another asset written first: {path, copied from}.
    std::pair<const char*, const char*> extra = {nullptr, nullptr};
    // Found by gtest through argument-dependent lookup, so a failing row is shown by its name
    // instead of as raw bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenAsset : public DataTest, public ::testing::WithParamInterface<BrokenCase> {
protected:
    // Any path other than kShop is taken as the parameters asset, so a row for a third asset needs
    // its own branch here first.
    bool Loads(const std::string& asset) {
        if (asset == kShop) return SO_ShopRewardData::Instance() != nullptr;
        return SO_GameGlobalParameters::Instance() != nullptr;
    }
};

TEST_P(BrokenAsset, IsRejectedNamingFileAndField) {
    const BrokenCase& c = GetParam();
    // The extra asset has to exist before the load, since the broken field refers to it. Without
    // it the row would fail over a missing asset and not over the duplicate name.
    if (c.extra.first) WriteAsset(c.extra.first, ReadAsset(c.extra.second));
    auto j = ReadAsset(c.asset);
    c.breakIt(j);
    WriteAsset(c.asset, j);
    // One bad field rejects the whole asset: the accessor gives null, not a partly filled object.
    EXPECT_FALSE(Loads(c.asset));
    EXPECT_TRUE(log.Contains("Cant Load"));
    const std::string file = std::string(c.asset) + ".json";
    bool named = false;
    // File and field must stand in the same error line. Two separate Contains calls would also
    // pass when one line named the file and an unrelated one the field.
    for (const auto& l : log.lines)
        if (l.type == engine::LogType::Error && l.message.find(file) != std::string::npos &&
            l.message.find(c.field) != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "no error naming " << file << " and '" << c.field << "'";
    EXPECT_TRUE(log.Contains(c.detail)) << c.detail;
}

// The list is well formed and not empty, so its rejection must come from the number of possible
// draws, unlike the EmptyBestGifts row.
nlohmann::json ThinChestPool() {
    // Two characters and one coin entry give only two draws per visit.
    return nlohmann::json::parse(R"([
        {"_rewardItem": "Inventory/SkinData/Character_1", "_amount": 1},
        {"_rewardItem": "Inventory/SkinData/Character_2", "_amount": 1},
        {"_rewardItem": "Inventory/Currency/Coin", "_amount": 50}])");
}

// No name generator is passed, so gtest numbers the rows and the printed parameter tells them
// apart. Field paths use zero-based indices: emptying the second name group is reported as
// _botNames[1]._names. The value 1e39 fits a double but not a float, whose largest value is about
// 3.4e38, so the JSON itself is valid and the error has to come from the float field.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenAsset,
    ::testing::Values(
        BrokenCase{"NoThemes", [](nlohmann::json& j) { j["_themes"] = nlohmann::json::array(); }, "_themes"},
        BrokenCase{"ZeroLevelsPerTheme", [](nlohmann::json& j) { j["_levelsPerTheme"] = 0; }, "_levelsPerTheme"},
        BrokenCase{"NoBotNameGroups", [](nlohmann::json& j) { j["_botNames"] = nlohmann::json::array(); }, "_botNames"},
        BrokenCase{"EmptyBotNameGroup", [](nlohmann::json& j) { j["_botNames"][1]["_names"] = nlohmann::json::array(); },
                   "_botNames[1]._names"},
        BrokenCase{"ResetAboveMax", [](nlohmann::json& j) { j["RESET_LEVEL"] = 40; }, "RESET_LEVEL"},
        BrokenCase{"MissingSpeed", [](nlohmann::json& j) { j["_botStickmanData"].erase("_moveSpeed"); },
                   "_botStickmanData._moveSpeed"},
        BrokenCase{"WrongKind", [](nlohmann::json& j) { j["CanShowAd"] = "yes"; }, "CanShowAd"},
        BrokenCase{"SpeedBeyondFloat", [](nlohmann::json& j) { j["_botStickmanData"]["_moveSpeed"] = 1e39; },
                   "_botStickmanData._moveSpeed"},
        BrokenCase{"MissingThemeAsset", [](nlohmann::json& j) { j["_themes"][2]["_themeData"] = "Themes/Nowhere"; },
                   "_themes[2]._themeData"},
        BrokenCase{"BotSkinOfWrongKind",
                   [](nlohmann::json& j) { j["_botSkins"][0] = "Inventory/ColorData/Color_Red"; }, "_botSkins[0]"},
        BrokenCase{"ZeroFeedInterval",
                   [](nlohmann::json& j) { j["_containerInteractionData"]["_dropBricksToContainerInterval"] = 0; },
                   "_dropBricksToContainerInterval"},
        // A colour named like a character would share its saved state.
        BrokenCase{"ShopItemNameAcrossKinds",
                   [](nlohmann::json& j) { j["_shopColorItems"][1]["_rewardItem"] = "Inventory/ColorData/Character_1"; },
                   "_shopColorItems[1]._rewardItem", kShop, "duplicate item name 'Character_1'",
                   {"Inventory/ColorData/Character_1", "Inventory/ColorData/Color_Red"}},
        BrokenCase{"DuplicateShopEntry",
                   [](nlohmann::json& j) {
                       // The content set must already list Character_1 in another entry, otherwise
                       // this edit would not create a duplicate.
                       j["_shopCharacterItems"][2]["_rewardItem"] = "Inventory/SkinData/Character_1";
                   },
                   "_shopCharacterItems[2]._rewardItem", kShop},
        BrokenCase{"EmptyBestGifts", [](nlohmann::json& j) { j["_bestGifts"] = nlohmann::json::array(); },
                   "_bestGifts", kShop},
        BrokenCase{"ThinChestPool", [](nlohmann::json& j) { j["_first3KeysRewards"] = ThinChestPool(); },
                   "_first3KeysRewards", kShop}));

// One lookup: a level and a remote choice go in, an index into _themes comes out. Levels and
// remote choices count from 1 while the index counts from 0, so remote 2 expects index 1. Zero,
// negative choices and choices above the theme count leave the decision to the level.
struct ThemeCase {
    const char* name;
    int level;
    int remote;
    int theme;
    friend void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }
};

class ThemeTable : public DataTest, public ::testing::WithParamInterface<ThemeCase> {};

// Without a usable remote choice the rows follow ((level - 1) / 5) % 3. Level 6 gives 5 / 5 = 1,
// level 11 gives 10 / 5 = 2, and level 16 gives 3 % 3 = 0, back at the first theme.
TEST_P(ThemeTable, PicksTheTheme) {
    FakeRemoteConfig remote;
    remote.value = GetParam().remote;
    // The reader is a local passed by address. The fixture's TearDown uninstalls it after the test
    // body has ended, so nothing may look up a theme in between.
    RemoteConfigReader::Install(&remote);
    auto params = SO_GameGlobalParameters::Instance();
    ASSERT_TRUE(params);
    // The expected indices hold only for three themes of five levels. If the content set changes,
    // the test stops here instead of reporting misleading mismatches.
    ASSERT_EQ(params->_themes.size(), 3u);
    ASSERT_EQ(params->_levelsPerTheme, 5);
    const GameThemeData* theme = params->GetCurrentTheme(GetParam().level);
    ASSERT_NE(theme, nullptr);
    // The returned pointer points into _themes, so subtracting the start of the array gives the
    // index.
    EXPECT_EQ(theme - params->_themes.data(), GetParam().theme);
    EXPECT_EQ(remote.lastKey, "theme_config");
    EXPECT_TRUE(log.Contains("Theme Config is " + std::to_string(GetParam().remote)));
}

// Some choices appear at two levels so that a wrong rule cannot pass by luck. Remote 4 expects
// index 1 at level 6 and index 2 at level 11, so clamping to the last theme would fail the first
// of them. Remote 2 at level 12 expects index 1 where the level alone would give 11 / 5 = 2.
INSTANTIATE_TEST_SUITE_P(
    ThreeThemesOfFive, ThemeTable,
    ::testing::Values(ThemeCase{"Level1", 1, 0, 0}, ThemeCase{"Level5", 5, 0, 0}, ThemeCase{"Level6", 6, 0, 1},
                      ThemeCase{"Level16Wraps", 16, 0, 0}, ThemeCase{"Level0ReadsAsLevel1", 0, 0, 0},
                      ThemeCase{"RemoteTwoForcesSecond", 1, 2, 1}, ThemeCase{"RemoteTwoAtLevel12", 12, 2, 1},
                      ThemeCase{"RemoteThreeIsLast", 1, 3, 2},
                      ThemeCase{"RemoteFourAboveCountFollowsLevels", 6, 4, 1},
                      ThemeCase{"RemoteFourAtLevel11", 11, 4, 2},
                      ThemeCase{"RemoteNegativeFollowsLevels", 6, -3, 1},
                      ThemeCase{"RemoteNegativeAtLevel1", 1, -3, 0}));

TEST_F(DataAssetsTest, RemoteThemeIsReadOncePerRun) {
    FakeRemoteConfig remote;
    remote.value = -3;  // a negative choice must not make every lookup ask again
    RemoteConfigReader::Install(&remote);
    auto params = SO_GameGlobalParameters::Instance();
    params->GetCurrentTheme(1);
    remote.value = 3;  // fetched later: applies from the next launch
    // Had the later value 3 been taken up, both lookups would give index 2. With -3 kept, level 1
    // stays at index 0 and level 7 gives 6 / 5 = 1.
    EXPECT_EQ(params->GetCurrentTheme(1), &params->_themes[0]);
    EXPECT_EQ(params->GetCurrentTheme(7), &params->_themes[1]);
    EXPECT_EQ(remote.reads, 1);
    // The choice is kept as it was read, not clamped to 0, even though it selects no theme.
    EXPECT_EQ(SO_GameGlobalParameters::ThemeConfigIndex(), -3);
}

// The fixture leaves no reader installed, so the choice reads as 0, which also means that the
// level decides.
TEST_F(DataAssetsTest, WithoutARemoteReaderTheLevelRuleApplies) {
    auto params = SO_GameGlobalParameters::Instance();
    EXPECT_EQ(params->GetCurrentTheme(11), &params->_themes[2]);
    EXPECT_EQ(SO_GameGlobalParameters::ThemeConfigIndex(), 0);
}

// The amounts come from the content set's reward fields: a win pays 200 at level 1 and 280 at
// level 3, and a loss at level 3 pays a tenth of the win. Changing those fields means changing
// these numbers.
TEST_F(DataAssetsTest, EndLevelRewardAndSpeeds) {
    auto params = SO_GameGlobalParameters::Instance();
    EXPECT_FLOAT_EQ(params->GetEndLevelReward(true, 1), 200.f);
    EXPECT_FLOAT_EQ(params->GetEndLevelReward(true, 3), 280.f);
    EXPECT_FLOAT_EQ(params->GetEndLevelReward(false, 3), 28.f);
    // The flag selects the record: true reads the player's, false the bots'.
    EXPECT_EQ(params->GetStickmanMoveSpeed(true), params->_playerStickmanData._moveSpeed);
    EXPECT_EQ(params->GetStickmanRotationSpeed(false), params->_botStickmanData._rotationSpeed);
}

// The group is drawn first and then a name inside it. Solo therefore has a share of 1/2 and each B
// name 1/8, whereas an even pick over the five names would give Solo only 1/5.
TEST_F(DataAssetsTest, RandomBotNameFavoursSmallGroups) {
    auto j = ReadAsset(kParams);
    j["_botNames"] = nlohmann::json::parse(R"([
        {"_countryName": "A", "_names": ["Solo"]},
        {"_countryName": "B", "_names": ["B1", "B2", "B3", "B4"]}])");
    WriteAsset(kParams, j);
    auto params = SO_GameGlobalParameters::Instance();
    ASSERT_TRUE(params);
    engine::Random rng(7);
    engine::Random::SetGlobal(&rng);
    int solo = 0;
    std::set<std::string> seen;
    // Over 2000 draws the standard deviation of the share is about 0.011, so the tolerance of 0.05
    // leaves room for more than four of them.
    for (int i = 0; i < 2000; ++i) {
        auto name = params->GetRandomBotName();
        seen.insert(name);
        solo += name == "Solo";
    }
    // The generator is a local, so the global pointer has to be dropped before it goes out of
    // scope. The ASSERT stands before SetGlobal, so its early return cannot skip this line.
    engine::Random::SetGlobal(nullptr);
    EXPECT_EQ(seen, (std::set<std::string>{"Solo", "B1", "B2", "B3", "B4"}));
    EXPECT_NEAR(solo / 2000.0, 0.5, 0.05);  // half the draws pick the one-name group
}

// The flag selects the source: false copies _first3KeysRewards, true _second3KeysRewrds. A caller
// can take entries out of its list without thinning the asset's own.
TEST_F(DataAssetsTest, GiftCopyIsANewListOfTheAssetsOwnEntries) {
    auto shop = SO_ShopRewardData::Instance();
    ASSERT_TRUE(shop);
    auto first = shop->GetDeepCopyGiftRewardsData(false);
    auto second = shop->GetDeepCopyGiftRewardsData(true);
    ASSERT_EQ(first.size(), shop->_first3KeysRewards.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], shop->_first3KeysRewards[i]);
    // Neither list shares an entry with the other, so a mixed or swapped source would show here.
    for (const auto& g : first)
        for (const auto& s : shop->_second3KeysRewrds) EXPECT_NE(g, s);
    EXPECT_EQ(second.front(), shop->_second3KeysRewrds.front());

    std::size_t before = shop->_first3KeysRewards.size();
    first.erase(first.begin());
    first.clear();
    EXPECT_EQ(shop->_first3KeysRewards.size(), before);
    EXPECT_EQ(&shop->GetCharacterShopItemsData(), &shop->_shopCharacterItems);  // the asset's own list
}

// As long as a best gift is not owned, only such gifts are drawn. Once both are owned the whole
// list is used again, so there is still a prize to give.
TEST_F(DataAssetsTest, TopPrizeSkipsOwnedItems) {
    auto shop = ReadAsset(kShop);
    shop["_bestGifts"] = nlohmann::json::parse(R"([
        {"_rewardItem": "Inventory/SkinData/Character_4", "_amount": 1},
        {"_rewardItem": "Inventory/ColorData/Color_Purple", "_amount": 1}])");
    WriteAsset(kShop, shop);
    auto data = SO_ShopRewardData::Instance();
    ASSERT_TRUE(data);
    auto& skins = UserSaveData::UserSkinSaveManager::Instance();
    auto skinA = data->_bestGifts[0]->_rewardItem;
    auto colourB = data->_bestGifts[1]->_rewardItem;
    skins.SetItemUnlocked(*skinA);
    // If ownership were ignored, an even pick would have to miss the owned character fifty times
    // in a row to pass.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data->GetTopPriceData(skins)->_rewardItem, colourB);

    skins.SetItemUnlocked(*colourB);
    // The set collects addresses, so it reaches two members only when both items come up. A
    // fallback to the first entry would leave it with one.
    std::set<const SO_RewardableItem*> got;
    for (int i = 0; i < 50; ++i) got.insert(data->GetTopPriceData(skins)->_rewardItem.get());
    EXPECT_EQ(got, (std::set<const SO_RewardableItem*>{skinA.get(), colourB.get()}));
}

// Checks the content set as it stands. A coin price needs its currency record, while an item of
// another kind needs a required amount of at least 1.
TEST_F(DataAssetsTest, ShopPricesAndCurrencyKind) {
    auto shop = SO_ShopRewardData::Instance();
    ASSERT_TRUE(shop);
    for (const auto* list : {&shop->_shopCharacterItems, &shop->_shopColorItems}) {
        for (const auto& item : *list) {
            if (item._currencyRequired == SO_ShopRewardData::CurrencyRequiredType::Coin) {
                ASSERT_TRUE(item._currenyRequiredData);
                EXPECT_EQ(item._currenyRequiredData->GetItemSaveID(), "Coin");
            } else {
                EXPECT_GE(item._requiredAmount, 1);
            }
        }
    }
    // The lists hold pointers to the base class, so only the dynamic type reveals a colour placed
    // among the characters or the reverse.
    for (const auto& item : shop->_shopCharacterItems)
        EXPECT_TRUE(dynamic_cast<const SO_StickmanData*>(item._rewardItem.get()));
    for (const auto& item : shop->_shopColorItems) EXPECT_TRUE(dynamic_cast<const SO_ColorData*>(item._rewardItem.get()));
}

// An optional field left out reads as the record's own default, the one a
// record built in code has too.
TEST_F(DataAssetsTest, LeftOutFieldsReadAsTheRecordsOwnDefaults) {
    auto shop = ReadAsset(kShop);
    shop["_bestGifts"] = nlohmann::json::parse(R"([{"_rewardItem": "Inventory/SkinData/Character_4"}])");
    WriteAsset(kShop, shop);
    auto params = ReadAsset(kParams);
    params.erase("_levelsPerTheme");
    params["_endGameReward"].erase("WinBaseReward");
    params["_themes"][0].erase("_isDecoOn");
    WriteAsset(kParams, params);

    auto data = SO_ShopRewardData::Instance();
    ASSERT_TRUE(data);
    // Checked against a default-built record and against the number 1, so neither the loader nor
    // the record can change its default unnoticed.
    EXPECT_EQ(data->_bestGifts[0]->_amount, SO_ShopRewardData::GiftRewardData{}._amount);
    EXPECT_EQ(data->_bestGifts[0]->_amount, 1);
    auto p = SO_GameGlobalParameters::Instance();
    ASSERT_TRUE(p);
    // Built without the loader, so its fields hold the defaults from the code.
    const SO_GameGlobalParameters fresh;
    EXPECT_EQ(p->_levelsPerTheme, fresh._levelsPerTheme);
    EXPECT_EQ(p->_endGameReward.WinBaseReward, fresh._endGameReward.WinBaseReward);
    EXPECT_EQ(p->_themes[0]._isDecoOn, GameThemeData{}._isDecoOn);
}

// The skill is built in code and loads no asset, so no fixture is needed. The damage is a plain
// sum over the events: 1.5 + 2 = 3.5.
TEST(SkillData, TotalDamageOfNoEventsIsZero) {
    SO_SkillData skill;
    EXPECT_EQ(skill.TotalSkillDamage(), 0.f);
    skill.animEventDatas = {{"a", 1.5f}, {"b", 2.f}};
    EXPECT_FLOAT_EQ(skill.TotalSkillDamage(), 3.5f);
}

}  // namespace
