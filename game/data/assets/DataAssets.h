#pragma once
// Loads data assets by resource path, validates them and shares them
// read-only. Only good loads are cached: a missing or invalid file logs an
// error naming the file and field and is tried again on the next request.
// Each file names its kind in "_type" ("SO_ColorData", ...).
#include <functional>
#include <memory>
#include <string>

#include "data/assets/DataAsset.h"

namespace OrvanGames {

class SO_RewardableItem;

class DataAssets {
public:
    template <typename T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto asset = LoadAny(path, T::TypeName);
        return std::dynamic_pointer_cast<const T>(asset);
    }
    /// A character, colour or currency, whichever kind the file holds.
    static std::shared_ptr<const SO_RewardableItem> LoadRewardable(const std::string& path);

    /// The asset name of a resource path: its last part.
    static std::string NameOf(const std::string& path);

    /// Forgets every loaded asset (between tests, or after the content root changed).
    static void ClearCache();

private:
    /// `expectedType` is a type name, or "SO_RewardableItem" for any rewardable kind.
    static std::shared_ptr<const DataAsset> LoadAny(const std::string& path, const std::string& expectedType);
};

}  // namespace OrvanGames
