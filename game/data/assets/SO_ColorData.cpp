/*
 * Reads a colour's two materials; a file that lacks either fails to load.
 */
#include "data/assets/SO_ColorData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_ColorData::Read(const AssetReader& r) {
    _mainMaterial = r.Material("_mainMaterial");
    _darkMaterial = r.Material("_darkMaterial");
}

}  // namespace OrvanGames
