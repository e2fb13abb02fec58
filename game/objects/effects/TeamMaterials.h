#pragma once
// The engine material of a team-colour material as the data assets write it.
// One material per distinct description, shared by every model painted with it.
#include <memory>

#include "data/assets/MaterialData.h"
#include "engine/render/Material.h"

namespace OrvanGames {

struct TeamMaterials {
    static std::shared_ptr<engine::render::Material> Get(const MaterialData& data);
};

}  // namespace OrvanGames
