/*
 * Keeps the installed level and supplies default answers while there is none, from the navigation
 * mesh and the first theme.
 */
#include "stickmen/body/IStickmanLevel.h"

#include "engine/nav/NavMesh.h"
#include "data/assets/SO_GameGlobalParameters.h"

namespace OrvanGames {
namespace {

class DefaultLevel final : public IStickmanLevel {
public:
    engine::Vec3 GetClosetNavMeshPos(const engine::Vec3& position) const override {
        engine::nav::NavMeshHit hit;
        if (engine::nav::NavMesh::SamplePosition(position, hit, 25.f)) return hit.position;
        return position;
    }
    std::string GetLevelBrickPrefab() const override {
        auto p = SO_GameGlobalParameters::Instance();
        // Missing parameters, an empty theme list or a first theme without data all fall through
        // to the fixed path below.
        if (p && !p->_themes.empty() && p->_themes.front()._themeData) return p->_themes.front()._themeData->GetBrickPrefab();
        return "Prefabs/Bricks/Brick";
    }
};

// Borrowed, not owned; null selects the fallback.
const IStickmanLevel* g_current = nullptr;

}  // namespace

const IStickmanLevel& IStickmanLevel::Current() {
    static const DefaultLevel fallback;
    return g_current ? *g_current : fallback;
}

void IStickmanLevel::SetCurrent(const IStickmanLevel* level) { g_current = level; }

}  // namespace OrvanGames
