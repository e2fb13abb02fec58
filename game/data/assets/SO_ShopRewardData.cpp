/*
 * Loads the shop and gift-chest configuration and picks prizes from it. Read builds three gift
 * pools and two price lists through ReadGifts and ReadShop, which report bad entries through the
 * reader's Fail. Callers reach the asset through Instance; the held pointer lives in SharedAsset
 * and is dropped by ResetForTests, which is also registered as a per-run reset. Both gift queries
 * work on copied lists, so the loaded pools keep their entries.
 */
#include "data/assets/SO_ShopRewardData.h"

#include <set>

#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "data/assets/AssetReader.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/assets/SharedAsset.h"

namespace OrvanGames {

std::shared_ptr<const SO_ShopRewardData> SO_ShopRewardData::Instance() {
    return SharedAsset<SO_ShopRewardData>::Get(ResourcePathName);
}

void SO_ShopRewardData::ResetForTests() { SharedAsset<SO_ShopRewardData>::Reset(); }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"SO_ShopRewardData", &SO_ShopRewardData::ResetForTests};
}  // namespace

SO_ShopRewardData::GiftList SO_ShopRewardData::GetDeepCopyGiftRewardsData(bool isMoreKeysUsed) const {
    return isMoreKeysUsed ? _second3KeysRewrds : _first3KeysRewards;
}

std::shared_ptr<const SO_ShopRewardData::GiftRewardData> SO_ShopRewardData::GetTopPriceData(
    const IItemOwnership& owned) const {
    // Draws without replacement from a copy: each owned prize is erased, so the loop runs at most
    // once per entry. With three prizes, two of them owned, the third draw at the latest returns
    // the free one.
    GiftList pool = _bestGifts;
    std::shared_ptr<const GiftRewardData> picked;
    while (!pool.empty()) {
        // Relies on Range excluding its upper bound, since an index equal to size() would read
        // past the pool.
        auto i = static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(pool.size())));
        picked = pool[i];
        // An entry without an item is returned at once. The null test has to come first because
        // the ownership check dereferences the pointer.
        if (!picked->_rewardItem || !owned.IsItemOwned(*picked->_rewardItem)) return picked;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return picked;  // every prize is owned: the last one drawn (empty only for an empty pool)
}

namespace {

// A chest round draws up to three times, never the same entry twice and at
// most one character per visit: a pool must hold enough for that.
constexpr int kDrawsPerRound = 3;

SO_ShopRewardData::GiftList ReadGifts(const AssetReader& r, const std::string& key, bool isChestPool) {
    SO_ShopRewardData::GiftList out;
    auto entries = r.Children(key);
    if (entries.empty()) r.Fail(key, "must hold at least one reward");
    for (const auto& e : entries) {
        auto g = std::make_shared<SO_ShopRewardData::GiftRewardData>();
        std::string path = e.Path("_rewardItem");
        g->_rewardItem = DataAssets::LoadRewardable(path);
        if (!g->_rewardItem) e.Fail("_rewardItem", "the rewardable item '" + path + "' did not load");
        e.Optional("_amount", g->_amount);
        // The cast singles out currencies; amounts of other items are not checked here.
        if (dynamic_cast<const SO_Currency*>(g->_rewardItem.get()) && g->_amount < 1)
            e.Fail("_amount", "a currency reward must grant at least 1");
        out.push_back(std::move(g));
    }
    if (isChestPool) {
        int others = 0;
        bool anyCharacter = false;
        for (const auto& g : out) {
            if (dynamic_cast<const SO_StickmanData*>(g->_rewardItem.get()))
                anyCharacter = true;
            else
                ++others;
        }
        // All characters together count as one draw. Four characters and two other items give 2 +
        // 1 = 3 and pass; five characters and one other item give 1 + 1 = 2 and fail.
        if (others + (anyCharacter ? 1 : 0) < kDrawsPerRound)
            r.Fail(key, "must allow " + std::to_string(kDrawsPerRound) +
                            " draws in one visit (at most one character is drawn per visit)");
    }
    return out;
}

// Item fixes which asset type the list accepts, so characters and colours share the same price
// parsing.
template <typename Item>
std::vector<SO_ShopRewardData::RewardData> ReadShop(const AssetReader& r, const std::string& key) {
    std::vector<SO_ShopRewardData::RewardData> out;
    std::set<std::string> names;
    for (const auto& e : r.Children(key)) {
        SO_ShopRewardData::RewardData d;
        d._rewardItem = e.Asset<Item>("_rewardItem");
        // insert yields false for a name already in the set. Saved item states are keyed by name,
        // so two entries with one name would share a single state.
        if (!names.insert(d._rewardItem->Name()).second)
            e.Fail("_rewardItem", "duplicate item name '" + d._rewardItem->Name() + "' in the list");
        std::string type = e.String("_currencyRequired");
        if (type == "Coin") {
            d._currencyRequired = SO_ShopRewardData::CurrencyRequiredType::Coin;
            d._currenyRequiredData = e.Asset<SO_Currency>("_currenyRequiredData");
            d._requiredAmount = e.Int("_requiredAmount");
            // Zero passes, so a Coin item can be free, whereas an ad price starts at 1.
            if (d._requiredAmount < 0) e.Fail("_requiredAmount", "a price cannot be negative");
        } else if (type == "RewardAd") {
            d._currencyRequired = SO_ShopRewardData::CurrencyRequiredType::RewardAd;
            d._requiredAmount = e.Int("_requiredAmount");
            // The tile shows watched / required ads.
            if (d._requiredAmount < 1) e.Fail("_requiredAmount", "an ad price must be at least 1 ad");
        } else {
            e.Fail("_currencyRequired", "expected \"Coin\" or \"RewardAd\", not '" + type + "'");
        }
        out.push_back(std::move(d));
    }
    if (out.empty()) r.Fail(key, "must hold at least one item");
    return out;
}

}  // namespace

void SO_ShopRewardData::Read(const AssetReader& r) {
    // The top prizes skip the draw-count check: GetTopPriceData hands out one prize per call, so a
    // single entry is enough.
    _bestGifts = ReadGifts(r, "_bestGifts", false);
    _first3KeysRewards = ReadGifts(r, "_first3KeysRewards", true);
    _second3KeysRewrds = ReadGifts(r, "_second3KeysRewrds", true);
    _shopCharacterItems = ReadShop<SO_StickmanData>(r, "_shopCharacterItems");
    _shopColorItems = ReadShop<SO_ColorData>(r, "_shopColorItems");
}

}  // namespace OrvanGames
