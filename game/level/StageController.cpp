/*
 * Raises invisible walls over the fences of a fight stage. Start runs one pass that gathers the
 * fences, then clones each; the marker component and the remembered handles keep a repeated pass
 * from walling a fence twice.
 */
#include "level/StageController.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace OrvanGames {

void StageController::Start() { AutoCreateHighCollider(); }

void StageController::AutoCreateHighCollider() {
    if (_groundType != GroundType::Fight) return;
    // Gather first: the copies land under the same parents and carry the name too.
    std::vector<engine::GameObject*> fences;
    for (auto* c : GetGameObject().GetComponentsInChildren<engine::physics::MeshCollider>()) {
        engine::GameObject& go = c->GetGameObject();
        if (!c->Enabled() || go.Name().find("Fence") == std::string::npos) continue;
        if (go.GetComponent<HighFenceCollider>() || go.GetComponentInParent<HighFenceCollider>()) continue;
        bool done = false;
        // An object with several mesh colliders turns up once per collider but needs one copy.
        for (auto* f : fences) done = done || f == &go;
        for (auto& h : _walledFences) done = done || h.Get() == &go;
        if (!done) fences.push_back(&go);
    }
    for (auto* fence : fences) {
        engine::Transform& t = fence->GetTransform();
        engine::GameObject* copy = engine::Instantiate(*fence, t.Position(), t.Rotation(), t.Parent());
        if (!copy) continue;
        _walledFences.emplace_back(fence);
        engine::Vec3 s = t.LocalScale();
        // Only the height grows: a local scale of (1, 2, 1) becomes (1, 20, 1).
        copy->GetTransform().SetLocalScale({s.x, s.y * 10.f, s.z});
        copy->AddComponent<HighFenceCollider>();
        // The renderer goes off while the copied collider keeps blocking.
        if (auto* r = copy->GetComponent<engine::render::MeshRenderer>()) r->SetEnabled(false);
    }
}

}  // namespace OrvanGames
