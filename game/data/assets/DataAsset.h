#pragma once
// Base of the designer's data assets: JSON files under content/, addressed by
// resource path. An asset's name is the last part of its path; rewardable
// items are identified everywhere by that name.
#include <stdexcept>
#include <string>

namespace OrvanGames {

class AssetReader;

/// A data asset that failed validation; the message names the file and field.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataAsset {
public:
    virtual ~DataAsset() = default;

    const std::string& Name() const { return _assetName; }
    const std::string& ResourcePath() const { return _resourcePath; }

    /// Fills the asset from its file; throws AssetError on a missing or bad field.
    virtual void Read(const AssetReader& reader) = 0;

private:
    friend class DataAssets;
    std::string _assetName;
    std::string _resourcePath;
};

}  // namespace OrvanGames
