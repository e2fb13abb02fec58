/*
 * Keeps a theme's map materials as values inside the asset. Read fills them, and the getters hand
 * out const references, so nothing is copied on access. Such a reference is valid only while the
 * asset lives, so a caller must keep the asset alive for as long as it uses the material.
 */
#pragma once
// The map materials of a colour theme, applied to the level's stages.
#include "data/assets/DataAsset.h"
#include "data/assets/MaterialData.h"

namespace OrvanGames {

class SO_ThemeMapData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_ThemeMapData";

    const MaterialData& GetMapMainMaterial() const { return _mapMainMaterial; }
    const MaterialData& GetMapSideMaterial() const { return _mapSideMaterial; }
    const MaterialData& GetMapFightMaterial() const { return _mapFightMaterial; }
    const MaterialData& GetGlassSMaterial() const { return _glassMaterial; }
    const MaterialData& GetBorderMaterial() const { return _borderMaterial; }
    const MaterialData& GetBorderFightMaterial() const { return _borderFightMaterial; }

    void Read(const AssetReader& reader) override;

    MaterialData _mapMainMaterial;
    MaterialData _mapSideMaterial;
    MaterialData _mapFightMaterial;
    MaterialData _glassMaterial;
    MaterialData _borderMaterial;
    MaterialData _borderFightMaterial;
};

}  // namespace OrvanGames
