#pragma once
// Base of everything the shop or a gift chest can grant. Its identity is the
// asset name: saved item states and currency amounts are keyed by it.
#include "game/data/assets/DataAsset.h"

namespace OrvanGames {

class SO_RewardableItem : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_RewardableItem";
};

}  // namespace OrvanGames
