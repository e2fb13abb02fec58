/*
 * Fills a character skin's shop and in-game template paths, each under its field name.
 */
#include "data/assets/SO_StickmanData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_StickmanData::Read(const AssetReader& r) {
    _stickmanShopPrefab = r.Path("_stickmanShopPrefab");
    _stickmanPrefab = r.Path("_stickmanPrefab");
}

}  // namespace OrvanGames
