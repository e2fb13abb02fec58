#pragma once
// The player's wallet and gift keys, and the name on the player's tag.
#include <map>
#include <string>

#include "data/save/JsonSaveData.h"

namespace OrvanGames::UserSaveData {

class UserInventoryData : public JsonSaveData {
public:
    static constexpr int MAX_KEYS = 3;

    std::string PlayerName = "Player";
    /// Amount per currency, keyed by the currency asset's name.
    std::map<std::string, float> CurrencyValues;
    /// Gift keys held, 0 to 3.
    int KeyValues = 0;

    nlohmann::ordered_json ToJson() const override;
    static UserInventoryData FromJson(const nlohmann::ordered_json& j);
};

}  // namespace OrvanGames::UserSaveData
