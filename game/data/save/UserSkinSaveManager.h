#pragma once
// The items record "UserSkin": owned, noticed and ad-progress state per item
// and the equipped character and colour. All changes stay in memory until a
// caller saves (the shop when it closes, the gift screen when it claims).
#include <map>
#include <memory>
#include <string>

#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_RewardableItem.h"
#include "data/assets/SO_StickmanData.h"
#include "data/save/UserSaveManager.h"
#include "data/save/UserSkinData.h"

namespace OrvanGames::UserSaveData {

class UserSkinSaveManager : public UserSaveManager<UserSkinData>, public IItemOwnership {
public:
    using ItemData = UserSkinData::ItemData;

    static UserSkinSaveManager& Instance();
    static void ResetForTests();

    std::string GetKey() const override { return "UserSkin"; }

    /// Gives an empty item map the equipped character and colour, owned, noticed and equipped.
    void SetDefaultItem();

    /// The equipped character; a name that does not load falls back to "Character_0" (the record is corrected).
    std::shared_ptr<const SO_StickmanData> GetEquipedCharacter();
    /// The equipped colour; a name that does not load falls back to "Color_Blue" (the record is corrected).
    std::shared_ptr<const SO_ColorData> GetEquipedColor();
    /// The item asset `name` under `itemPath` ("Inventory/SkinData/{0}"); only good loads are cached.
    std::shared_ptr<const SO_RewardableItem> GetRewardableItemSOData(const std::string& name, const std::string& itemPath);

    void SetEquipedCharacter(const SO_StickmanData& stickmanData) { data.EquipedCharacter = stickmanData.Name(); }
    void SetEquipedColor(const SO_ColorData& colorData) { data.EquipedColor = colorData.Name(); }

    ItemData& GetItemData(const SO_RewardableItem& rewardItem);
    void SetItemUnlocked(const SO_RewardableItem& rewardItem) { GetItemData(rewardItem).IsOwned = true; }
    void SetItemNoticed(const SO_RewardableItem& rewardItem) { GetItemData(rewardItem).IsNoticed = true; }
    void SetItemRewardAdGain(const SO_RewardableItem& rewardItem) { GetItemData(rewardItem).RewardAdWatched += 1; }

    bool IsItemOwned(const SO_RewardableItem& rewardItem) const override;
    bool IsItemNoticed(const SO_RewardableItem& rewardItem) const;
    int GetItemRewardAdsWatched(const SO_RewardableItem& rewardItem) const;
    bool IsItemEquiped(const SO_RewardableItem& rewardItem) const;
    /// Some item is owned and not yet noticed (the shop badge).
    bool IsDiscoverNewItem() const;

    std::string _colorPath = "Inventory/ColorData/{0}";
    std::string _skinPath = "Inventory/SkinData/{0}";

private:
    void AddItemToDictionaryIfNotExisted(const SO_RewardableItem& rewardItem);
    template <typename T>
    std::shared_ptr<const T> GetEquiped(std::string& equipedName, const char* defaultName, const std::string& path);

    std::map<std::string, std::shared_ptr<const SO_RewardableItem>> _catchedData;
};

}  // namespace OrvanGames::UserSaveData
