#pragma once
// What the shop sells (characters and colours with their prices) and what the
// gift chests can hold (two rounds of chests and the pool of top prizes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/SO_Currency.h"
#include "data/assets/SO_RewardableItem.h"

namespace OrvanGames {

class SO_ShopRewardData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_ShopRewardData";
    static constexpr const char* ResourcePathName = "_Game Setting/ShopRewardSetting";

    enum class CurrencyRequiredType : std::int32_t { Coin = 0, RewardAd = 1 };

    struct RewardData {
        std::shared_ptr<const SO_RewardableItem> _rewardItem;
        CurrencyRequiredType _currencyRequired = CurrencyRequiredType::Coin;
        /// The currency of a Coin price; empty for RewardAd.
        std::shared_ptr<const SO_Currency> _currenyRequiredData;
        /// Coins for Coin, rewarded ads to watch for RewardAd.
        int _requiredAmount = 0;
    };

    struct GiftRewardData {
        std::shared_ptr<const SO_RewardableItem> _rewardItem;
        /// Amount granted for a currency; items are granted once.
        int _amount = 1;
    };
    using GiftList = std::vector<std::shared_ptr<const GiftRewardData>>;

    static std::shared_ptr<const SO_ShopRewardData> Instance();
    static void ResetForTests();

    const std::vector<RewardData>& GetCharacterShopItemsData() const { return _shopCharacterItems; }
    const std::vector<RewardData>& GetColorShopItemData() const { return _shopColorItems; }
    /// A new list of the second pool's entries when more keys were used, else the first pool's.
    /// The entries are the asset's own records: remove freely, never modify.
    GiftList GetDeepCopyGiftRewardsData(bool isMoreKeysUsed) const;
    /// A top prize the player does not own yet (by `owned`, the skins record
    /// UserSkinSaveManager::Instance()), or the last one drawn when all are owned.
    std::shared_ptr<const GiftRewardData> GetTopPriceData(const IItemOwnership& owned) const;

    void Read(const AssetReader& reader) override;

    GiftList _bestGifts;
    GiftList _first3KeysRewards;
    GiftList _second3KeysRewrds;
    std::vector<RewardData> _shopCharacterItems;
    std::vector<RewardData> _shopColorItems;
};

}  // namespace OrvanGames
