#pragma once
// The gameplay objects of a colour theme: brick and egg templates and the
// weapons an egg can unbox.
#include <memory>
#include <string>
#include <vector>

#include "data/assets/SO_GunData.h"

namespace OrvanGames {

class SO_ThemeData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_ThemeData";

    const std::string& GetBrickPrefab() const { return _brickPrefab; }
    const std::string& GetContainerPrefab() const { return _containerPrefab; }
    const std::vector<std::shared_ptr<const SO_GunData>>& GetGunsInTheme() const { return _guns; }

    void Read(const AssetReader& reader) override;

    std::string _brickPrefab;
    std::string _containerPrefab;
    std::vector<std::shared_ptr<const SO_GunData>> _guns;
};

}  // namespace OrvanGames
