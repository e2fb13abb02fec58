#include "app/GameMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace brickhatch {
namespace {

void PrintHelp() {
    std::puts(
        "Usage: brickhatch [options]\n"
        "  --headless         run without a window (also when no display exists)\n"
        "  --seconds N        run N seconds of game time, then exit\n"
        "  --help             show this text");
    std::puts(engine::platform::Platform::CommandLineHelp());
}

}  // namespace

int GameMain(int argc, char** argv) {
    bool headless = false;
    double seconds = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (!end || *end || seconds < 0) {
                std::fprintf(stderr, "brickhatch: --seconds needs a number of seconds\n");
                return 2;
            }
        } else if (std::string err; int used = engine::platform::Platform::ParseCommandLineOption(argc, argv, i, &err)) {
            // --data-dir, --remote-config, --offline, --safe-area
            if (used < 0) {
                std::fprintf(stderr, "brickhatch: %s\n", err.c_str());
                return 2;
            }
            i += used - 1;
        } else {
            std::fprintf(stderr, "brickhatch: unknown option '%s' (try --help)\n", a.c_str());
            return 2;
        }
    }
    (void)headless;

    engine::Engine eng;
    engine::Application::SetTargetFrameRate(60);
    const float frame = 1.f / 60.f;
    if (seconds >= 0) {
        eng.RunGameSeconds(seconds, frame);
    } else {
        // Headless with no limit: run until asked to quit, paced at the target frame rate.
        engine::SystemClock clock;
        double last = clock.Now();
        while (!engine::Application::QuitRequested()) {
            double now = clock.Now();
            eng.Step(static_cast<float>(now - last));
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    eng.SendApplicationQuit();
    return 0;
}

}  // namespace brickhatch
