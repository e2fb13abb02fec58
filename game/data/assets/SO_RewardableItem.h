#pragma once
// Base of everything the shop or a gift chest can grant. Its identity is the
// asset name: saved item states and currency amounts are keyed by it.
#include "data/assets/DataAsset.h"

namespace OrvanGames {

class SO_RewardableItem : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_RewardableItem";
};

/// Who owns which item: the skins record answers (the saves build on the
/// assets, so an asset that needs ownership is handed the record).
class IItemOwnership {
public:
    virtual ~IItemOwnership() = default;
    virtual bool IsItemOwned(const SO_RewardableItem& rewardItem) const = 0;
};

}  // namespace OrvanGames
