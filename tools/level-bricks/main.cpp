// level-bricks: generates the brick spots of level templates.
//   level-bricks [--clear] [--content DIR] LEVEL.json...
// Each file is built in a headless engine; the spots go over the walking
// surfaces of its collect stages ("Spawned {0} items." per surface) and are
// written back into its "_brickSpots". --clear empties them instead.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Resources.h"
#include "level/LevelBricks.h"

int main(int argc, char** argv) {
    bool clear = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--clear") {
            clear = true;
        } else if (a == "--content" && i + 1 < argc) {
            engine::Resources::SetContentRoot(argv[++i]);
        } else if (a == "--help" || a == "-h") {
            std::puts("Usage: level-bricks [--clear] [--content DIR] LEVEL.json...\n"
                      "  Lays out the brick spots of each level and writes them into its \"_brickSpots\".\n"
                      "  --clear      remove the brick spots instead\n"
                      "  --content D  the content folder the levels' references resolve in");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "level-bricks: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "level-bricks: no level file given (try --help)\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogType::Info);
    int failed = 0;
    for (const auto& f : files) {
        engine::Engine eng;
        auto res = OrvanGames::LevelBricks::Run(f, clear);
        eng.RunFrames(1, 0.02f);
        if (!res.ok) {
            std::fprintf(stderr, "level-bricks: %s\n", res.error.c_str());
            ++failed;
        } else {
            std::printf("%s: %d brick spots\n", f.c_str(), res.spots);
        }
    }
    return failed ? 1 : 0;
}
