/*
 * Swaps the materials of a model part's listed slots for a team's main and dark ones. PaintModel
 * reaches the controllers of a model and calls the virtual UpdateMaterialCustom on each, which
 * asks the virtual GetChangedMaterials for a new list per renderer. A subclass can therefore
 * replace the whole pass or just the choice of materials.
 */
#include "objects/effects/MaterialUpdateController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace OrvanGames {

bool MaterialUpdateController::InMain(int slot) const {
    return std::find(_replacingMaterialIndexs.begin(), _replacingMaterialIndexs.end(), slot) !=
           _replacingMaterialIndexs.end();
}

bool MaterialUpdateController::InDark(int slot) const {
    return std::find(_replacingMaterialDarkIndexs.begin(), _replacingMaterialDarkIndexs.end(), slot) !=
           _replacingMaterialDarkIndexs.end();
}

void MaterialUpdateController::UpdateMaterialCustom(const std::shared_ptr<engine::render::Material>& mainMaterial,
                                                    const std::shared_ptr<engine::render::Material>& darkMaterial) {
    // An empty main list ends the pass here, even when dark slots are listed.
    if (_replacingMaterialIndexs.empty()) return;
    if (auto* skinned = GetComponentInChildren<engine::render::SkinnedMeshRenderer>())
        skinned->SetMaterials(GetChangedMaterials(skinned->Materials(), mainMaterial, darkMaterial));
    if (auto* mesh = GetComponentInChildren<engine::render::MeshRenderer>())
        mesh->SetMaterials(GetChangedMaterials(mesh->Materials(), mainMaterial, darkMaterial));
}

MaterialList MaterialUpdateController::GetChangedMaterials(const MaterialList& materials,
                                                           const std::shared_ptr<engine::render::Material>& mainMaterial,
                                                           const std::shared_ptr<engine::render::Material>& darkMaterial) {
    // The result keeps the input's length and order, so listed slots beyond the end are ignored.
    // With main {0}, dark {2} and materials A, B, C it is main, B, dark. A null team material is
    // put into its slots as null.
    MaterialList out(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const int slot = static_cast<int>(i);
        out[i] = InMain(slot) ? mainMaterial : InDark(slot) ? darkMaterial : materials[i];
    }
    return out;
}

void MaterialUpdateController::PaintModel(engine::GameObject& model,
                                          const std::shared_ptr<engine::render::Material>& mainMaterial,
                                          const std::shared_ptr<engine::render::Material>& darkMaterial) {
    for (auto* c : model.GetComponentsInChildren<MaterialUpdateController>(true))
        c->UpdateMaterialCustom(mainMaterial, darkMaterial);
}

}  // namespace OrvanGames
