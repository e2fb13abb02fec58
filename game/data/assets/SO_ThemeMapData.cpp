/*
 * Reads a theme's map materials, each under the name of the field it fills, so the strings here
 * must match the keys in the data.
 */
#include "data/assets/SO_ThemeMapData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_ThemeMapData::Read(const AssetReader& r) {
    _mapMainMaterial = r.Material("_mapMainMaterial");
    _mapSideMaterial = r.Material("_mapSideMaterial");
    _mapFightMaterial = r.Material("_mapFightMaterial");
    _glassMaterial = r.Material("_glassMaterial");
    _borderMaterial = r.Material("_borderMaterial");
    _borderFightMaterial = r.Material("_borderFightMaterial");
}

}  // namespace OrvanGames
