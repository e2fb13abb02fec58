/*
 * Holds the items record as it is saved: two equipped names plus flags and an ad count per item. A
 * fresh record names the default character and colour but has an empty map until
 * UserSkinSaveManager seeds it.
 */
#pragma once
// Owned, noticed and equipped items. Characters and colours share one map,
// keyed by the item asset's name.
#include <map>
#include <string>

#include "data/save/JsonSaveData.h"

namespace OrvanGames::UserSaveData {

class UserSkinData : public JsonSaveData {
public:
    struct ItemData {
        ItemData() = default;
        ItemData(bool isNoticed, bool isOwned, bool isEquiped)
            : IsNoticed(isNoticed), IsOwned(isOwned), IsEquiped(isEquiped) {}
        bool IsNoticed = false;
        bool IsOwned = false;
        // UserSkinSaveManager::IsItemEquiped compares the two equipped names and does not read
        // this flag.
        bool IsEquiped = false;
        int RewardAdWatched = 0;
    };

    static constexpr const char* DEFAULT_CHARACTER = "Character_0";
    static constexpr const char* DEFAULT_COLOR = "Color_Blue";

    std::string EquipedCharacter = DEFAULT_CHARACTER;
    std::string EquipedColor = DEFAULT_COLOR;
    bool NewItemNoticed = false;
    std::map<std::string, ItemData> PlayerSkinAndColorDirectionary;

    nlohmann::ordered_json ToJson() const override;
    static UserSkinData FromJson(const nlohmann::ordered_json& j);
};

}  // namespace OrvanGames::UserSaveData
