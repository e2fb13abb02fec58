/*
 * Reads the icon path, which must be present and not empty.
 */
#include "data/assets/SO_Currency.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_Currency::Read(const AssetReader& r) { _currencyIcon = r.Path("_currencyIcon"); }

}  // namespace OrvanGames
