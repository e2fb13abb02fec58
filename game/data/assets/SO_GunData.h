#pragma once
// A weapon or fighter an egg can unbox: its icon in the weapon roll and the
// object template created when the roll ends.
#include <string>

#include "data/assets/DataAsset.h"

namespace OrvanGames {

class SO_GunData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_GunData";

    const std::string& GetGunChestIcon() const { return _gunChestIcon; }
    const std::string& GetGunPrefab() const { return _gunPrefab; }

    void Read(const AssetReader& reader) override;

    std::string _gunChestIcon;
    std::string _gunPrefab;
};

}  // namespace OrvanGames
