#pragma once
// A MaterialUpdateController that keeps each slot's own material (textures,
// shader) and changes only its "_Color" to the team colour's.
#include "objects/effects/MaterialUpdateController.h"

namespace OrvanGames {

class MaterialColorUpdate : public MaterialUpdateController {
public:
    MaterialList GetChangedMaterials(const MaterialList& materials, const std::shared_ptr<engine::render::Material>& mainMaterial,
                                     const std::shared_ptr<engine::render::Material>& darkMaterial) override;
};

}  // namespace OrvanGames
