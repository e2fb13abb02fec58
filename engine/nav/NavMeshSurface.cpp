/*
 * Collects collider triangles below its object, has NavMeshData build a mesh from them, and keeps
 * that mesh in NavMesh's list while enabled. The built mesh stays in data_ across a disable, so
 * enabling again needs no rebuild.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine::nav {

NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other), layers_(other.layers_), settings_(other.settings_) {}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (physics::Collider* c : GetGameObject().GetComponentsInChildren<physics::Collider>()) {
        if (!c->Enabled() || c->IsTrigger()) continue;
        int layer = c->GetGameObject().Layer();
        // The range test comes first because shifting by a negative or too large count is
        // undefined.
        if (layer < 0 || layer > 31 || ((layers_ >> layer) & 1u) == 0) continue;
        c->AppendWorldTriangles(vertices, indices);
    }
    auto built = NavMeshData::Build(vertices, indices, settings_);
    if (!built) {
        Log::Warning("NavMeshSurface on '" + GetGameObject().Name() + "': no navigation mesh was built");
        return false;
    }
    // Reached only after a successful build. The old mesh leaves the list before data_ is
    // overwritten, as removal needs its pointer.
    if (data_) NavMesh::RemoveData(data_);
    data_ = std::move(built);
    if (IsActiveAndEnabled()) NavMesh::AddData(data_);
    return true;
}

void NavMeshSurface::RemoveData() {
    if (data_) NavMesh::RemoveData(data_);
    data_.reset();
}

void NavMeshSurface::OnEnable() {
    if (data_) NavMesh::AddData(data_);
}

void NavMeshSurface::OnDisable() {
    if (data_) NavMesh::RemoveData(data_);
}

void NavMeshSurface::OnDestroy() { RemoveData(); }

}  // namespace engine::nav
