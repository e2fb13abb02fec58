#pragma once
// Paints one part of a model in a team colour: the listed material slots of
// the first skinned and the first plain mesh renderer on the object or below
// it take the colour's main or dark material. A slot in both lists takes the
// main one. Callers find every such component under a model and call
// UpdateMaterialCustom on each.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace OrvanGames {

using MaterialList = std::vector<std::shared_ptr<engine::render::Material>>;

class MaterialUpdateController : public engine::Component {
public:
    std::vector<int> _replacingMaterialIndexs;
    std::vector<int> _replacingMaterialDarkIndexs;

    virtual void UpdateMaterialCustom(const std::shared_ptr<engine::render::Material>& mainMaterial,
                                      const std::shared_ptr<engine::render::Material>& darkMaterial);
    /// The slots as they should be: entry i is main, dark or materials[i].
    virtual MaterialList GetChangedMaterials(const MaterialList& materials,
                                             const std::shared_ptr<engine::render::Material>& mainMaterial,
                                             const std::shared_ptr<engine::render::Material>& darkMaterial);

    /// Paints every MaterialUpdateController on `model` and below it.
    static void PaintModel(engine::GameObject& model, const std::shared_ptr<engine::render::Material>& mainMaterial,
                           const std::shared_ptr<engine::render::Material>& darkMaterial);

protected:
    bool InMain(int slot) const;
    bool InDark(int slot) const;
};

}  // namespace OrvanGames
