#include "objects/effects/ParticleColorUpdate.h"

#include "engine/core/GameObject.h"

namespace OrvanGames {

void ParticleColorUpdate::Awake() {
    if (!_particle) _particle.Reset(GetComponent<engine::ParticleSystem>());
}

void ParticleColorUpdate::UpdateMaterialCustom(const std::shared_ptr<engine::Material>& mainMaterial,
                                               const std::shared_ptr<engine::Material>& /*dark: unused*/) {
    if (!mainMaterial) return;
    UpdateParticleColor(mainMaterial->GetColor("_Color"));
}

void ParticleColorUpdate::UpdateParticleColor(const engine::Color& mainColor) {
    engine::ParticleSystem* ps = _particle.Get();
    if (!ps) return;
    ps->startColor = mainColor.WithAlpha(ps->startColor.a);
}

}  // namespace OrvanGames
