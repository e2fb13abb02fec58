#pragma once
// A development view of one built level: the level template built by its
// registered builder, an overview camera, the theme's sky and light, and
// stand-ins where the stickmen, bricks and pick-ups will be.
#include <string>

namespace OrvanGames {

class LevelPreview {
public:
    static constexpr const char* SCENE_NAME = "LevelPreview";
    /// Registers the scene that shows level `levelNumber`.
    static void Register(int levelNumber);
    /// A level played from its controller (count-down, collect, fight) with nobody at the thumb.
    static constexpr const char* PLAY_SCENE_NAME = "LevelPlay";
    static void RegisterPlay(int levelNumber);
};

}  // namespace OrvanGames
