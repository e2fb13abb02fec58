/*
 * Builds a 32 by 32 white texture whose alpha fades from the centre to the rim, on the first call,
 * and returns the same id afterwards.
 */
#include "objects/effects/SoftParticle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrvanGames {

engine::render::TextureId SoftParticleTexture() {
    static const engine::render::TextureId id = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> rgba(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Corner pixels have r near 1.37; unclamped, their negative a would make the curve
                // below rise again to about half opacity.
                const float a = std::clamp(1.f - r, 0.f, 1.f);
                rgba[(y * n + x) * 4 + 3] = static_cast<std::uint8_t>(255.f * a * a * (3.f - 2.f * a));
            }
        return engine::render::Textures::Create("SoftParticle", n, n, std::move(rgba));
    }();
    return id;
}

}  // namespace OrvanGames
