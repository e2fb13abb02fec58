#include "objects/container/IFightLevel.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ThemeData.h"

namespace OrvanGames {
namespace {

// Before a level controller stands: the first level's theme, nothing forced.
class DefaultFightLevel final : public IFightLevel {
public:
    std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const override {
        auto p = SO_GameGlobalParameters::Instance();
        // Each missing link, be it parameters, theme or theme data, gives an empty list, so
        // callers must cope with no weapons.
        if (!p) return {};
        const GameThemeData* theme = p->GetCurrentTheme(0);
        if (!theme || !theme->_themeData) return {};
        return theme->_themeData->GetGunsInTheme();
    }
    std::shared_ptr<const SO_GunData> TargetPlayerGun() const override { return nullptr; }
};

// Not owned: an installed level must call SetCurrent(nullptr) or be replaced before it is
// destroyed.
const IFightLevel* g_current = nullptr;

}  // namespace

const IFightLevel& IFightLevel::Current() {
    static const DefaultFightLevel fallback;
    return g_current ? *g_current : fallback;
}

void IFightLevel::SetCurrent(const IFightLevel* level) { g_current = level; }

}  // namespace OrvanGames
