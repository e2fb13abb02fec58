// The three save managers over a real save database in a temporary folder.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "DataFixture.h"

using namespace OrvanGames;
using namespace OrvanGames::UserSaveData;
using datatest::DataTest;
using testsupport::LogCapture;

namespace {

// Runs the managers against a database that Restart closes and reopens, which separates what was
// stored from what lived in memory only. Restart also resets the managers and assets, so a test
// fetches them again afterwards. Level results, key pick-ups and currency changes are stored at
// once, while used keys, the player name and item states wait for a save. A record that cannot be
// read is set aside and defaults take its place.
class SaveManagers : public DataTest {
protected:
    std::shared_ptr<const SO_Currency> Coin() { return DataAssets::Load<SO_Currency>("Inventory/Currency/Coin"); }
    std::shared_ptr<const SO_RewardableItem> Item(const std::string& path) { return DataAssets::LoadRewardable(path); }
};

TEST_F(SaveManagers, FirstAccessStoresTheDefaults) {
    // A record is first written when its manager is first asked for, so this check has to come
    // before the Instance() calls.
    EXPECT_FALSE(engine::storage::SaveStore::HasKey("UserProgress"));
    UserProgressManager::Instance();
    UserInventorySaveManager::Instance();
    auto& skins = UserSkinSaveManager::Instance();

    // The records are compared as text from an ordered JSON object, so field names and field order
    // are fixed here as well as the values.
    EXPECT_EQ(Stored("UserProgress").dump(), R"({"LevelIndex":1,"PlayCount":1})");
    EXPECT_EQ(Stored("UserInventory").dump(), R"({"PlayerName":"Player","CurrencyValues":{},"KeyValues":0})");
    EXPECT_EQ(Stored("UserSkin").dump(),
              R"({"EquipedCharacter":"Character_0","EquipedColor":"Color_Blue","NewItemNoticed":false,)"
              R"("PlayerSkinAndColorDirectionary":{}})");

    // The two default entries exist in memory only, until the next skin save.
    const auto& items = skins.Data().PlayerSkinAndColorDirectionary;
    ASSERT_EQ(items.size(), 2u);
    for (const char* name : {"Character_0", "Color_Blue"}) {
        const auto& it = items.at(name);
        EXPECT_TRUE(it.IsOwned && it.IsNoticed && it.IsEquiped) << name;
    }
    skins.Save();
    Restart();
    // The count is still two: the stored defaults are matched by name and not added a second time.
    EXPECT_EQ(UserSkinSaveManager::Instance().Data().PlayerSkinAndColorDirectionary.size(), 2u);
}

// The first pair of numbers is put in memory before the result; the stored pair is what must be
// read back after a restart.
struct LevelCase {
    const char* name;
    bool win;
    int level, attempt;
    int storedLevel, storedAttempt;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class CompleteLevel : public SaveManagers, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CompleteLevel, StoresTheResultAtOnce) {
    auto& progress = UserProgressManager::Instance();
    // Both values are set without a save, so what the restart reads back can only come from
    // CompleteLevel's own save.
    progress.Data().LevelIndex = GetParam().level;
    progress.Data().PlayCount = GetParam().attempt;
    progress.CompleteLevel(GetParam().win);
    Restart();
    auto& again = UserProgressManager::Instance();
    EXPECT_EQ(again.GetCurrentLevelIndex(), GetParam().storedLevel);
    EXPECT_EQ(again.Data().PlayCount, GetParam().storedAttempt);
}

// A win adds one to the level and sets the attempt back to 1; a loss keeps the level and adds one
// attempt. From level 4, attempt 3, that gives 5 and 1 or 4 and 4. At INT_MAX a counter stays put,
// since adding one would overflow a signed int.
INSTANTIATE_TEST_SUITE_P(Results, CompleteLevel,
                         ::testing::Values(LevelCase{"WinMovesOnAtFirstAttempt", true, 4, 3, 5, 1},
                                           LevelCase{"LossCountsAnAttempt", false, 4, 3, 4, 4},
                                           // A wrap would read back as level 1: all progress lost.
                                           LevelCase{"WinAtTheLargestLevelStaysThere", true, INT_MAX, 3, INT_MAX, 1},
                                           LevelCase{"LossAtTheLargestAttemptStaysThere", false, 7, INT_MAX, 7,
                                                     INT_MAX}));

TEST_F(SaveManagers, KeysCapAtThreeButEveryPickUpFiresAndSaves) {
    auto& inv = UserInventorySaveManager::Instance();
    std::vector<engine::Vec3> heard;
    inv.OnKeyCollected.Add([&](engine::Vec3 p) { heard.push_back(p); });
    for (int i = 0; i < 3; ++i) inv.AddKey({0, 0, 0});
    inv.SetPlayerName("Mira");  // in memory only: reaches the store with the next save
    // The count is already 3, so this call adds no key. It must still fire with its own position
    // and write the record, which carries the unsaved name into the store.
    inv.AddKey({1, 2, 3});

    EXPECT_EQ(inv.GetKeyValue(), 3);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard.back(), engine::Vec3(1, 2, 3));
    EXPECT_TRUE(log.Contains("Invoke Key Collected"));
    EXPECT_EQ(Stored("UserInventory")["KeyValues"], 3);
    EXPECT_EQ(Stored("UserInventory")["PlayerName"], "Mira");  // the capped pick-up still saved
}

TEST_F(SaveManagers, UsedKeyIsLostOnQuitUntilSomeoneSaves) {
    auto& inv = UserInventorySaveManager::Instance();
    inv.AddKey({});
    inv.AddKey({});
    int used = 0;
    inv.OnKeyUsed.Add([&] { ++used; });
    // The two pick-ups stored a count of 2. UseKey lowers it to 1 in memory and fires its event,
    // but leaves saving to the caller, so the restart below reads 2 again.
    inv.UseKey();
    EXPECT_EQ(inv.GetKeyValue(), 1);
    EXPECT_EQ(used, 1);

    Restart();
    auto& restored = UserInventorySaveManager::Instance();
    EXPECT_EQ(restored.GetKeyValue(), 2);  // the quit restored the key

    restored.UseKey();
    restored.Save();
    Restart();
    EXPECT_EQ(UserInventorySaveManager::Instance().GetKeyValue(), 1);
}

TEST_F(SaveManagers, UseKeyWithNoKeysDoesNothing) {
    auto& inv = UserInventorySaveManager::Instance();
    int used = 0;
    inv.OnKeyUsed.Add([&] { ++used; });
    // The count must not drop below zero, and the event must stay silent, or listeners would act
    // on a key that was never spent.
    inv.UseKey();
    EXPECT_EQ(inv.GetKeyValue(), 0);
    EXPECT_EQ(used, 0);
}

TEST_F(SaveManagers, CurrencyIsStoredAtOnceAndSpentOnlyWhenEnough) {
    auto coin = Coin();
    ASSERT_TRUE(coin);
    auto& inv = UserInventorySaveManager::Instance();
    // The order of these checks matters: GetCurrencyValue creates the entry, so calling it first
    // would turn this false into true.
    EXPECT_FALSE(inv.GetIsEnoughCurrency(*coin, 0));  // no entry yet, even for a free price
    EXPECT_EQ(inv.GetCurrencyValue(*coin), 0.f);
    EXPECT_TRUE(inv.IsCurrecyUnlocked(*coin));         // the read added a 0 entry in memory
    EXPECT_TRUE(inv.GetIsEnoughCurrency(*coin, 0));

    std::vector<float> amounts;
    inv.OnCurrencyChange.Add([&](const SO_Currency& c, float v) {
        EXPECT_EQ(c.Name(), "Coin");
        amounts.push_back(v);
    });
    inv.AddCurrency(*coin, 300);
    inv.SpendCurrency(*coin, 500);  // not enough: nothing happens
    inv.SpendCurrency(*coin, 120);
    // The event carries the new total, not the change: 300, then 300 - 120 = 180. The refused 500
    // leaves no trace.
    EXPECT_EQ(amounts, (std::vector<float>{300, 180}));

    Restart();
    // Nothing called Save, so reading 180 shows that adding and spending store themselves.
    EXPECT_FLOAT_EQ(UserInventorySaveManager::Instance().GetCurrencyValue(*Coin()), 180.f);
}

// A NaN or infinite amount, or a sum that overflows, would be stored as null
// and reset the whole inventory at the next launch.
TEST_F(SaveManagers, NonFiniteAmountsAreRefusedAndTheWalletSurvives) {
    auto coin = Coin();
    ASSERT_TRUE(coin);
    auto& inv = UserInventorySaveManager::Instance();
    // A currency and a key are stored first, so a reset of the record at the next launch would
    // show in both. The change counter is attached afterwards and does not count this addition.
    inv.AddCurrency(*coin, 250);
    inv.AddKey({});
    int changes = 0;
    inv.OnCurrencyChange.Add([&](const SO_Currency&, float) { ++changes; });
    const float inf = std::numeric_limits<float>::infinity();
    for (float amount : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE(amount);
        // Hides the fixture's log inside the loop, so the count covers the error line of this
        // amount alone.
        LogCapture log;
        inv.AddCurrency(*coin, amount);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
    inv.SpendCurrency(*coin, -inf);  // "enough" for minus infinity, but the refund is refused
    // This addition is accepted: 250 is too small to alter the largest float, so the sum stays
    // finite. The next one would double it to infinity and is refused, which leaves exactly one
    // change.
    inv.AddCurrency(*coin, std::numeric_limits<float>::max());
    inv.AddCurrency(*coin, std::numeric_limits<float>::max());  // the sum would overflow
    EXPECT_EQ(changes, 1);
    Restart();
    auto& again = UserInventorySaveManager::Instance();
    EXPECT_FLOAT_EQ(again.GetCurrencyValue(*Coin()), 250.f + std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetKeyValue(), 1);
}

TEST_F(SaveManagers, ItemStatesWaitForTheCallersSave) {
    auto red = Item("Inventory/ColorData/Color_Red");
    auto hero = Item("Inventory/SkinData/Character_3");
    ASSERT_TRUE(red && hero);
    auto& skins = UserSkinSaveManager::Instance();
    EXPECT_FALSE(skins.IsItemOwned(*red));
    EXPECT_FALSE(skins.IsDiscoverNewItem());
    // An unlocked item counts as newly discovered until SetItemNoticed is called for it.
    skins.SetItemUnlocked(*red);
    skins.SetItemRewardAdGain(*hero);
    skins.SetItemRewardAdGain(*hero);
    EXPECT_TRUE(skins.IsItemOwned(*red));
    EXPECT_TRUE(skins.IsDiscoverNewItem());
    EXPECT_EQ(skins.GetItemRewardAdsWatched(*hero), 2);
    skins.SetItemNoticed(*red);
    // The two ads counted for Character_3 do not make it a new item, so noticing Color_Red leaves
    // nothing to report.
    EXPECT_FALSE(skins.IsDiscoverNewItem());

    Restart();  // quit before the shop closed: nothing of it was stored
    EXPECT_FALSE(UserSkinSaveManager::Instance().IsItemOwned(*Item("Inventory/ColorData/Color_Red")));

    auto& again = UserSkinSaveManager::Instance();
    again.SetItemUnlocked(*Item("Inventory/ColorData/Color_Red"));
    again.SetEquipedColor(*DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Red"));
    // One save stores both the unlocking and the equipped colour; without it they would be lost
    // like the changes above.
    again.Save();
    Restart();
    auto& stored = UserSkinSaveManager::Instance();
    EXPECT_TRUE(stored.IsItemOwned(*Item("Inventory/ColorData/Color_Red")));
    EXPECT_EQ(stored.GetEquipedColor()->Name(), "Color_Red");
}

TEST_F(SaveManagers, EquippedNeedsAnEntryAndReadsAddNone) {
    auto& skins = UserSkinSaveManager::Instance();
    auto blue = Item("Inventory/ColorData/Color_Blue");
    auto cyan = Item("Inventory/ColorData/Color_Cyan");
    EXPECT_TRUE(skins.IsItemEquiped(*blue));
    // Written straight into the record, which leaves the name without an entry in the item map.
    skins.Data().EquipedColor = "Color_Cyan";
    EXPECT_FALSE(skins.IsItemEquiped(*cyan));  // equipped by name but without an entry
    EXPECT_FALSE(skins.IsItemNoticed(*cyan));
    // Looked up with count because it does not insert, so the check cannot create the entry it is
    // looking for.
    EXPECT_EQ(skins.Data().PlayerSkinAndColorDirectionary.count("Color_Cyan"), 0u);
}

TEST_F(SaveManagers, MissingEquippedItemFallsBackToTheDefaultAndIsNotCached) {
    auto& skins = UserSkinSaveManager::Instance();
    skins.Data().EquipedCharacter = "Character_99";
    auto character = skins.GetEquipedCharacter();
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Name(), "Character_0");
    // The fallback is also written into the record, so the missing name no longer stands there for
    // the next lookup.
    EXPECT_EQ(skins.Data().EquipedCharacter, "Character_0");
    EXPECT_TRUE(log.Contains("Character_99"));

    // The failed name was not cached: once the asset exists it loads.
    EXPECT_EQ(skins.GetRewardableItemSOData("Character_99", skins._skinPath), nullptr);
    WriteAsset("Inventory/SkinData/Character_99", ReadAsset("Inventory/SkinData/Character_1"));
    // WriteAsset clears the resource and asset caches but not the manager, so a null remembered by
    // the manager would come back here.
    auto late = skins.GetRewardableItemSOData("Character_99", skins._skinPath);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Name(), "Character_99");
}

TEST_F(SaveManagers, ColourOfTheWrongKindFallsBackToBlue) {
    auto& skins = UserSkinSaveManager::Instance();
    // The name belongs to a real asset, so the fallback has to work for more than unknown names.
    skins.Data().EquipedColor = "Character_2";  // names a character, not a colour
    auto color = skins.GetEquipedColor();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->Name(), "Color_Blue");
    EXPECT_EQ(skins.Data().EquipedColor, "Color_Blue");
}

TEST_F(SaveManagers, SavedItemNamesCannotLeaveTheirFolder) {
    auto& skins = UserSkinSaveManager::Instance();
    EXPECT_EQ(skins.GetRewardableItemSOData("../Inventory/ColorData/Color_Red", skins._skinPath), nullptr);
    EXPECT_EQ(skins.GetRewardableItemSOData("..", skins._skinPath), nullptr);
    // A NUL cuts the path when the file is opened: "Color_Red<NUL>x" would load Color_Red,
    // and a lone NUL the folder itself.
    for (const std::string& name : {std::string("Color_Red\0x", 11), std::string(1, '\0'), std::string("Color\nRed")}) {
        LogCapture log;
        EXPECT_EQ(skins.GetRewardableItemSOData(name, skins._colorPath), nullptr);
        // An ASSERT and not an EXPECT, because the next line calls back() on the log lines, which
        // must not be empty.
        ASSERT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_EQ(log.lines.back().message.find('\0'), std::string::npos);  // shown escaped
    }
    // The length is given explicitly: nine letters plus the NUL make 10. Built from the plain
    // literal, the string would end before the NUL and be the valid name Color_Red.
    skins.Data().EquipedColor = std::string("Color_Red\0", 10);
    ASSERT_TRUE(skins.GetEquipedColor());
    EXPECT_EQ(skins.Data().EquipedColor, "Color_Blue");
    // Two steps up from Inventory/SkinData lead to the content root, so this path points at a file
    // that exists, and the getter must still fall back.
    skins.Data().EquipedCharacter = "../../_Game Setting/GameParameters";
    ASSERT_TRUE(skins.GetEquipedCharacter());
    EXPECT_EQ(skins.Data().EquipedCharacter, "Character_0");
}

TEST_F(SaveManagers, UnreadableRecordIsKeptAsideAndDefaultsStored) {
    // Stored before the first Instance(), since that call reads the record. Text in a number field
    // makes the record unreadable.
    engine::storage::SaveStore::SaveJson("UserProgress", nlohmann::ordered_json{{"LevelIndex", "seven"}});
    auto& progress = UserProgressManager::Instance();
    EXPECT_EQ(progress.GetCurrentLevelIndex(), 1);
    // The defaults have already replaced the broken record in the store, without a separate save.
    EXPECT_EQ(Stored("UserProgress").dump(), R"({"LevelIndex":1,"PlayCount":1})");
    auto aside = engine::storage::SaveStore::AsideKeys();
    ASSERT_EQ(aside.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(aside[0].rfind("UserProgress.bad-", 0), 0u);
    // The old text is kept under the aside key, so the rejected value can still be looked up.
    EXPECT_NE(engine::storage::SaveStore::AsideText(aside[0])->find("seven"), std::string::npos);
    EXPECT_TRUE(log.Contains("UserProgress"));
}

// The key names the record to write and is also the prefix expected on the aside key.
struct OutOfRangeCase {
    const char* name;
    const char* key;
    const char* json;
    friend void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }
};

class OutOfRangeRecord : public DataTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A number the field cannot hold must not wrap into a plausible value.
TEST_P(OutOfRangeRecord, IsKeptAsideAndTheDefaultsStored) {
    const auto& c = GetParam();
    engine::storage::SaveStore::SaveJson(c.key, nlohmann::ordered_json::parse(c.json));
    // Both managers are loaded for each row though only one record was written. Exactly one aside
    // key shows that the absent record is not treated as broken, and the same default checks fit
    // every row.
    UserProgressManager::Instance();
    UserInventorySaveManager::Instance();
    auto aside = engine::storage::SaveStore::AsideKeys();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].rfind(std::string(c.key) + ".bad-", 0), 0u);
    EXPECT_EQ(UserProgressManager::Instance().GetCurrentLevelIndex(), 1);
    EXPECT_EQ(UserInventorySaveManager::Instance().GetKeyValue(), 0);
    EXPECT_TRUE(UserInventorySaveManager::Instance().Data().CurrencyValues.empty());
}

// 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2, a believable level or key count.
// 1e39 lies beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeRecord,
    ::testing::Values(OutOfRangeCase{"LevelBeyondInt", "UserProgress", R"({"LevelIndex":4294967298,"PlayCount":1})"},
                      OutOfRangeCase{"KeysBeyondInt", "UserInventory", R"({"KeyValues":4294967298})"},
                      OutOfRangeCase{"CoinsBeyondFloat", "UserInventory", R"({"CurrencyValues":{"Coin":1e39}})"}));

// Numbers that fit their field but break its range are corrected on load and not set aside: level
// 0 and attempt -4 become 1, and 9 keys become the cap of 3.
TEST_F(SaveManagers, StoredNumbersBelowOneReadAsOne) {
    engine::storage::SaveStore::SaveJson("UserProgress", nlohmann::ordered_json{{"LevelIndex", 0}, {"PlayCount", -4}});
    engine::storage::SaveStore::SaveJson("UserInventory", nlohmann::ordered_json{{"KeyValues", 9}});
    auto& progress = UserProgressManager::Instance();
    EXPECT_EQ(progress.GetCurrentLevelIndex(), 1);
    EXPECT_EQ(progress.Data().PlayCount, 1);
    EXPECT_EQ(UserInventorySaveManager::Instance().GetKeyValue(), 3);
}

// The base template has no storage key of its own, so asking for one throws instead of returning
// an empty key.
TEST_F(SaveManagers, BaseManagerHasNoKey) {
    UserSaveManager<UserProgress> bare;
    EXPECT_THROW(bare.GetKey(), std::logic_error);
}

}  // namespace
