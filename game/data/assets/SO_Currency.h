#pragma once
// A currency; its amount is kept in the inventory record under its asset name.
#include <string>

#include "data/assets/SO_RewardableItem.h"

namespace OrvanGames {

class SO_Currency : public SO_RewardableItem {
public:
    static constexpr const char* TypeName = "SO_Currency";

    /// Sprite resource path of the counter icon.
    const std::string& GetIcon() const { return _currencyIcon; }
    const std::string& GetItemSaveID() const { return Name(); }

    void Read(const AssetReader& reader) override;

    std::string _currencyIcon;
};

}  // namespace OrvanGames
