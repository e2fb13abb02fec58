#pragma once
// The brick-spot pass of the level-bricks tool: reads a level file, builds the
// level in the running engine, lays the brick spots out (or clears them) and
// writes their positions back into the file's "_brickSpots", leaving every
// other field as the designer wrote it.
#include <string>

namespace OrvanGames {

class LevelBricks {
public:
    struct Result {
        bool ok = false;
        int spots = 0;
        std::string error;
    };
    /// Needs a running engine (the physics world answers the sphere casts).
    static Result Run(const std::string& file, bool clear);
    /// The JSON text as the tool writes it: two-space indents, number lists on one line.
    static std::string Format(const std::string& dumped);
};

}  // namespace OrvanGames
