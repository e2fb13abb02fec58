/*
 * Passes the main team colour to a particle system's start colour. The override skips the
 * inherited slot lists, so it works with both of them empty.
 */
#include "objects/effects/ParticleColorUpdate.h"

#include "engine/core/GameObject.h"

namespace OrvanGames {

void ParticleColorUpdate::Awake() {
    // A handle that is already set is kept; without a particle system the later tint does nothing.
    if (!_particle) _particle.Reset(GetComponent<engine::render::ParticleSystem>());
}

void ParticleColorUpdate::UpdateMaterialCustom(const std::shared_ptr<engine::render::Material>& mainMaterial,
                                               const std::shared_ptr<engine::render::Material>& /*dark: unused*/) {
    if (!mainMaterial) return;
    UpdateParticleColor(mainMaterial->GetColor("_Color"));
}

void ParticleColorUpdate::UpdateParticleColor(const engine::Color& mainColor) {
    engine::render::ParticleSystem* ps = _particle.Get();
    if (!ps) return;
    ps->startColor = mainColor.WithAlpha(ps->startColor.a);
}

}  // namespace OrvanGames
