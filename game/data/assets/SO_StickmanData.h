#pragma once
// A character skin: the shop's display model and the in-game body, both
// object templates by resource path. Stored under "Inventory/SkinData/".
#include <string>

#include "data/assets/SO_RewardableItem.h"

namespace OrvanGames {

class SO_StickmanData : public SO_RewardableItem {
public:
    static constexpr const char* TypeName = "SO_StickmanData";
    static constexpr const char* ResourceFolder = "Inventory/SkinData/";

    const std::string& GetStickmanPrefab() const { return _stickmanPrefab; }
    const std::string& GetStickmanShopPrefab() const { return _stickmanShopPrefab; }

    void Read(const AssetReader& reader) override;

    std::string _stickmanShopPrefab;
    std::string _stickmanPrefab;
};

}  // namespace OrvanGames
