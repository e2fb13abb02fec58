/*
 * Recolours a model's material slots in place for the inherited paint pass, which hands the
 * returned list back to the renderer.
 */
#include "objects/effects/MaterialColorUpdate.h"

namespace OrvanGames {

MaterialList MaterialColorUpdate::GetChangedMaterials(const MaterialList& materials,
                                                      const std::shared_ptr<engine::render::Material>& mainMaterial,
                                                      const std::shared_ptr<engine::render::Material>& darkMaterial) {
    // The colour goes into the material objects themselves, so other holders of the same pointer
    // see it too; a null team material leaves its slots as they were.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!materials[i]) continue;
        const int slot = static_cast<int>(i);
        if (InMain(slot)) {
            if (mainMaterial) materials[i]->SetColor("_Color", mainMaterial->GetColor("_Color"));
        } else if (InDark(slot)) {
            if (darkMaterial) materials[i]->SetColor("_Color", darkMaterial->GetColor("_Color"));
        }
    }
    return materials;
}

}  // namespace OrvanGames
