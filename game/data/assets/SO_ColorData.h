#pragma once
// A team colour: the main and dark tints of a contestant's stickman, egg and
// bricks. Stored under "Inventory/ColorData/".
#include "data/assets/MaterialData.h"
#include "data/assets/SO_RewardableItem.h"

namespace OrvanGames {

class SO_ColorData : public SO_RewardableItem {
public:
    static constexpr const char* TypeName = "SO_ColorData";
    static constexpr const char* ResourceFolder = "Inventory/ColorData/";

    const MaterialData& GetMainMaterial() const { return _mainMaterial; }
    const MaterialData& GetDarkMaterial() const { return _darkMaterial; }

    void Read(const AssetReader& reader) override;

    MaterialData _mainMaterial;
    MaterialData _darkMaterial;
};

}  // namespace OrvanGames
