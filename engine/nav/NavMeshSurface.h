#pragma once
// Builds a navigation mesh from the colliders under its object whose layers
// are in the mask (the level builds from its ground only). The mesh is in use
// while the component is enabled.
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace engine::nav {

class NavMeshSurface : public Component {
public:
    NavMeshSurface() = default;
    /// A copy shares the settings, not the built mesh.
    NavMeshSurface(const NavMeshSurface& other);

    physics::LayerMask CollectLayers() const { return layers_; }
    void SetCollectLayers(physics::LayerMask mask) { layers_ = mask; }
    NavMeshBuildSettings& Settings() { return settings_; }

    /// Gathers the triangles now and replaces the mesh; false (old mesh kept) when nothing walkable was found.
    bool BuildNavMesh();
    void RemoveData();
    const std::shared_ptr<NavMeshData>& Data() const { return data_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    physics::LayerMask layers_ = physics::kAllLayers;
    NavMeshBuildSettings settings_;
    std::shared_ptr<NavMeshData> data_;
};

}  // namespace engine::nav
