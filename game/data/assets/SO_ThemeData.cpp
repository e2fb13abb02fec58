#include "data/assets/SO_ThemeData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_ThemeData::Read(const AssetReader& r) {
    _brickPrefab = r.Path("_brickPrefab");
    _containerPrefab = r.Path("_containerPrefab");
    _guns = r.Assets<SO_GunData>("_guns");
    // The weapon roll picks one of these; an empty theme could never unbox.
    if (_guns.empty()) r.Fail("_guns", "must hold at least one weapon");
}

}  // namespace OrvanGames
