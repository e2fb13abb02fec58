#pragma once
// The primitive shapes level stages are made of, built with their material
// slots: a box, a ramp, a cylinder (top in slot 0 when two slots are asked
// for) and a sphere (one slot).
#include <memory>

#include "engine/render/Mesh.h"
#include "level/LevelTemplate.h"

namespace OrvanGames::LevelMeshKit {

/// The shape centred on the origin, `size` its full extent; `slots` is 1 or 2.
std::shared_ptr<engine::render::Mesh> Build(LevelMeshData::Shape shape, const engine::Vec3& size, int slots);

}  // namespace OrvanGames::LevelMeshKit
