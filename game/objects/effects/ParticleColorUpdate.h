#pragma once
// Tints a particle effect in a team colour, keeping its own transparency.
#include "engine/render/Effects.h"
#include "objects/effects/MaterialUpdateController.h"

namespace OrvanGames {

class ParticleColorUpdate : public MaterialUpdateController {
public:
    /// The particle system on the same object, taken when the component wakes.
    engine::Handle<engine::render::ParticleSystem> _particle;

    void UpdateMaterialCustom(const std::shared_ptr<engine::render::Material>& mainMaterial,
                              const std::shared_ptr<engine::render::Material>& darkMaterial) override;
    /// Red, green and blue of `mainColor`; the start colour's alpha is kept.
    void UpdateParticleColor(const engine::Color& mainColor);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_particle); }
};

}  // namespace OrvanGames
