/*
 * Answers the bots' questions about the level by searching the open scenes anew on each call,
 * unless another level has been installed with SetCurrent. Brains gathers the candidates that the
 * player and rival lookups filter, while bricks are sought only under the tagged root. The
 * pointers and positions returned describe the moment of the call, so callers that wait should ask
 * again or hold handles.
 */
#include "stickmen/ai/IBotLevel.h"

#include "data/events/MathWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/inventory/IStackBrick.h"

namespace OrvanGames {
namespace {

// Not owned; the installed level must outlive its time here.
const IBotLevel* g_current = nullptr;

// What the level builder tags its root with.
constexpr const char* kLevelTag = "Level";

}  // namespace

const IBotLevel& IBotLevel::Current() {
    static const SceneBotLevel fallback;
    return g_current ? *g_current : fallback;
}

void IBotLevel::SetCurrent(const IBotLevel* level) { g_current = level; }

engine::GameObject* SceneBotLevel::LevelRoot() { return engine::GameObject::FindWithTag(kLevelTag); }

std::vector<AbstractStickmanLogicController*> SceneBotLevel::Brains() {
    if (engine::GameObject* root = LevelRoot()) return root->GetComponentsInChildren<AbstractStickmanLogicController>(true);
    std::vector<AbstractStickmanLogicController*> out;
    for (auto& scene : engine::Engine::Get().LoadedScenes())
        for (auto* go : scene->GetRootGameObjects())
            for (auto* brain : go->GetComponentsInChildren<AbstractStickmanLogicController>(true)) out.push_back(brain);
    return out;
}

std::vector<engine::Vec3> SceneBotLevel::GetAvailableBrickList(const AbstractStickmanLogicController*) const {
    std::vector<engine::Vec3> out;
    engine::GameObject* root = LevelRoot();
    // There is no search of the scenes here, unlike in Brains: without a tagged root the list is
    // empty.
    if (!root) return out;
    // A brick on its spot or lying where a stack scattered it; carried and respawning ones are not ready.
    for (auto* brick : root->GetComponentsInChildren<IStackBrick>())
        if (brick->IsReadyToPick()) out.push_back(brick->GetTransform().Position());
    return out;
}

engine::Vec3 SceneBotLevel::GetRandomPositionOnMap(const engine::Vec3& startPos) const {
    // Scattered first and snapped after, so the result can lie further than 10 from startPos.
    const engine::Vec3 p = MathWrapper::GetRandomCircleRadiousPosition(startPos, 10.f);
    engine::nav::NavMeshHit hit;
    if (engine::nav::NavMesh::SamplePosition(p, hit, 25.f)) return hit.position;
    return p;
}

std::vector<AbstractStickmanLogicController*> SceneBotLevel::GetOtherAvailableStickman(
    const AbstractStickmanLogicController* requesting) const {
    std::vector<AbstractStickmanLogicController*> out;
    // The player is among the others too, when available.
    for (auto* brain : Brains())
        if (brain != requesting && brain->IsAvailableForAction()) out.push_back(brain);
    return out;
}

AbstractStickmanLogicController* SceneBotLevel::GetPlayerBrain() const {
    // With several player brains the first in hierarchy order wins.
    for (auto* brain : Brains())
        if (brain->IsPlayer()) return brain;
    return nullptr;
}

float SceneBotLevel::GetWeaponRange(const AbstractStickmanLogicController& brain) const {
    IBrainWeapon* weapon = brain.FightWeapon();
    if (!weapon || !weapon->WeaponComponent()) return 0.f;
    // Only the x scale counts: 1 gives 2.5 and 2 gives 5.
    return 5.f * weapon->WeaponComponent()->GetTransform().LocalScale().x * 0.5f;
}

}  // namespace OrvanGames
