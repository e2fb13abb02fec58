#pragma once
// Physics layer numbers and the masks built from them.
#include <cstdint>

namespace OrvanGames {

struct GameConsts {
    static constexpr int GROUND_LAYER = 6;
    static constexpr int BRICK_lAYER = 7;
    static constexpr int CONTAINER_LAYER = 8;
    static constexpr int STICKMAN_LAYER = 13;
    static constexpr int SHOOTABLE_LAYER = 10;
    static constexpr int UI_3D_LAYER = 3;
    static constexpr int UI_3D_NOLIGHT_LAYER = 14;

    /// Ground plus the fixed layers 0, 9 and 10.
    static constexpr std::int32_t GetStandableLayer() { return (1 << GROUND_LAYER) | 0x601; }
    static constexpr std::int32_t GetGroundLayerMask() { return 1 << GROUND_LAYER; }
    static constexpr std::int32_t GetContainerLayerMask() { return 1 << CONTAINER_LAYER; }
};

}  // namespace OrvanGames
