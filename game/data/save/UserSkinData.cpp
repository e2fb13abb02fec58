/*
 * Turns the items record into JSON and back, with the item map written as one nested object per
 * item name. Field checks the kinds, so absent values take their defaults and a value of the wrong
 * kind makes the whole read throw.
 */
#include "data/save/UserSkinData.h"

#include <algorithm>

namespace OrvanGames::UserSaveData {

nlohmann::ordered_json UserSkinData::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [name, item] : PlayerSkinAndColorDirectionary) {
        items[name] = nlohmann::ordered_json{{"IsNoticed", item.IsNoticed},
                                             {"IsOwned", item.IsOwned},
                                             {"IsEquiped", item.IsEquiped},
                                             {"RewardAdWatched", item.RewardAdWatched}};
    }
    return nlohmann::ordered_json{{"EquipedCharacter", EquipedCharacter},
                                  {"EquipedColor", EquipedColor},
                                  {"NewItemNoticed", NewItemNoticed},
                                  {"PlayerSkinAndColorDirectionary", items}};
}

UserSkinData UserSkinData::FromJson(const nlohmann::ordered_json& j) {
    UserSkinData d;
    d.EquipedCharacter = detail::Field<std::string>(j, "EquipedCharacter", DEFAULT_CHARACTER);
    d.EquipedColor = detail::Field<std::string>(j, "EquipedColor", DEFAULT_COLOR);
    d.NewItemNoticed = detail::Field<bool>(j, "NewItemNoticed", false);
    // An absent or null map stays empty, which is the state SetDefaultItem looks for when it seeds
    // the equipped items.
    if (auto it = j.find("PlayerSkinAndColorDirectionary"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("field 'PlayerSkinAndColorDirectionary' is not a record");
        for (auto e = it->begin(); e != it->end(); ++e) {
            ItemData item;
            // Field throws when the entry is not an object, so one malformed item fails the whole
            // record. An entry of {} reads as not owned, not noticed and 0 ads.
            item.IsNoticed = detail::Field<bool>(*e, "IsNoticed", false);
            item.IsOwned = detail::Field<bool>(*e, "IsOwned", false);
            item.IsEquiped = detail::Field<bool>(*e, "IsEquiped", false);
            // A stored -2 reads as 0; a stored 5 stays 5.
            item.RewardAdWatched = std::max(0, detail::Field<int>(*e, "RewardAdWatched", 0));
            d.PlayerSkinAndColorDirectionary[e.key()] = item;
        }
    }
    return d;
}

}  // namespace OrvanGames::UserSaveData
