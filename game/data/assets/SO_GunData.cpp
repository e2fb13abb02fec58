/*
 * Fills a weapon asset's icon and template paths, each under its field name.
 */
#include "data/assets/SO_GunData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_GunData::Read(const AssetReader& r) {
    _gunChestIcon = r.Path("_gunChestIcon");
    _gunPrefab = r.Path("_gunPrefab");
}

}  // namespace OrvanGames
