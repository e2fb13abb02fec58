#pragma once
// A round, soft-edged particle image, made once, so sparks and puffs read as
// light rather than as squares.
#include "engine/render/Texture.h"

namespace OrvanGames {

engine::render::TextureId SoftParticleTexture();

}  // namespace OrvanGames
