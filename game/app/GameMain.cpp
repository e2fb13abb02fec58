#include "app/GameMain.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ServiceClock.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "app/anim/SimpleAnimTrack.h"
#include "app/screenstack/ManagerObject.h"
#include "app/screens/AppShellScreens.h"

namespace brickhatch {
namespace {

// Longest run asked for on the command line (about eleven days of game time).
constexpr double kMaxSeconds = 1e6;

void PrintHelp(const std::vector<CommandLineOption>& options) {
    std::puts(
        "Usage: brickhatch [options]\n"
        "  --headless         run without a window (also when no display exists)\n"
        "  --seconds N        run N seconds of game time, then exit\n"
        "  --screenshot FILE  with --seconds N: write the last frame as a PNG (needs a display)\n"
        "  --help             show this text");
    for (const auto& o : options) std::printf("  %-18s %s\n", (o.name + " " + o.value).c_str(), o.help.c_str());
    std::puts(engine::platform::Platform::CommandLineHelp());
}

// Joins the services' workers when the game ends: each finishes the file it is
// writing (or gives up a pretend server's wait), so no half-written file is
// left behind. Declared before the engine, it runs after the engine is gone.
struct ServiceWorkersJoin {
    ~ServiceWorkersJoin() {
        engine::platform::ServiceClock::UseLoopTime(false);
        engine::platform::Platform::ResetAll();
    }
};

}  // namespace

int GameMain(int argc, char** argv, const std::vector<SubsystemInstaller>& installers,
             const std::vector<CommandLineOption>& options) {
    // Before the window and audio start (so the platform layer leaves them to us).
    engine::Application::QuitOnTerminationSignals();
    bool headless = false;
    double seconds = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintHelp(options);
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            seconds = std::strtod(text, &end);
            // !(x <= max) also refuses NaN, which would otherwise run for ever.
            if (end == text || *end || !(seconds >= 0 && seconds <= kMaxSeconds)) {
                std::fprintf(stderr, "brickhatch: --seconds needs a number of seconds from 0 to %.0f, not '%s'\n",
                             kMaxSeconds, text);
                return 2;
            }
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (auto opt = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.name == a; });
                   opt != options.end()) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "brickhatch: %s needs a value\n", a.c_str());
                return 2;
            }
            std::string err;
            if (!opt->apply(argv[++i], err)) {
                std::fprintf(stderr, "brickhatch: %s: %s\n", a.c_str(), err.c_str());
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
    if (!screenshot.empty() && seconds < 0) {
        std::fprintf(stderr, "brickhatch: --screenshot needs --seconds N\n");
        return 2;
    }
    if (!screenshot.empty() && headless) {
        std::fprintf(stderr, "brickhatch: --screenshot needs a window; drop --headless (under Xvfb for a headless machine)\n");
        return 2;
    }

    // The window when a display exists, else the null back ends (same game, nothing shown).
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::IRenderBackend> backend;
    if (!headless) {
        window = engine::render::Window::Open({});
        if (window) {
            auto gl = std::make_unique<engine::render::GLRenderBackend>(window.get());
            if (gl->Ok()) backend = std::move(gl);
            else window.reset();
        }
        if (!window) engine::Log::Warning("No display: running headless");
    }
    if (!screenshot.empty() && !window) {
        std::fprintf(stderr, "brickhatch: no display to render the screenshot on\n");
        return 1;
    }
    std::unique_ptr<engine::audio::IAudioDevice> audioDevice;
    if (window) audioDevice = engine::audio::SdlAudioDevice::Open();  // the null device when there is none

    ServiceWorkersJoin joinWorkersAtExit;
    engine::Engine eng;
    // A fast run steps frames as quickly as it can: the services then wait on
    // the loop's own time and answer before the frame they are due in.
    engine::platform::ServiceClockSystem serviceClock;
    if (seconds >= 0) {
        engine::platform::ServiceClock::UseLoopTime(true);
        eng.AddSystem(&serviceClock);
    }
    engine::render::Window* win = window.get();
    engine::input::InputSystem input(win ? std::function<void()>([win] { win->PumpEvents(); }) : std::function<void()>());
    engine::render::RenderSystem render(std::move(backend));
    engine::audio::AudioSystem audio(std::move(audioDevice));
    eng.AddSystem(&input);
    // The UI lays out after input and hands its draw list to the renderer before it draws.
    auto& ui = engine::ui::UISystem::Install();
    ui.SetDrawSink(&render);
    ui.Events().SetPointerSource([] {
        return engine::ui::PointerSample{engine::input::Input::PointerHeld(), engine::input::Input::PointerPosition()};
    });
    ui.Events().SetTextSource([] {
        using engine::input::Input;
        using engine::input::Key;
        return engine::ui::TextSample{Input::TypedText(), Input::KeyDown(Key::Backspace), Input::KeyDown(Key::Enter)};
    });
    eng.AddSystem(&render);
    eng.AddSystem(&audio);
    // The engine's own systems, kept by it; installed here so their phases run in
    // one order every launch rather than in the order of first use.
    engine::tween::TweenSystem::Install();
    engine::anim::AnimationSystem::Install();
    engine::physics::PhysicsWorld::Install();

    // The game's templates and persistent services, before the first screen opens:
    // the app shell's own, then each subsystem's in the order they build.
    Halvorin::ScenesManager::ManagerObject::RegisterDefaultTemplates();
    Halvorin::SimpleAnimation::SimpleAnimTrack::Register();
    Halvorin::RegisterAppShellScreens();
    for (const auto& install : installers) install();

    engine::Application::SetTargetFrameRate(60);
    const float frame = 1.f / 60.f;
    int exitCode = 0;
    if (seconds >= 0) {
        eng.RunGameSeconds(seconds, frame);
        if (!screenshot.empty()) {
            render.RequestScreenshot(screenshot);
            eng.Step(frame);
            if (!render.LastScreenshotOk()) exitCode = 1;
        }
    } else {
        // Until asked to quit (the window's close button, SIGTERM or SIGINT), paced at the target frame rate.
        engine::SystemClock clock;
        double last = clock.Now();
        engine::FramePacer pacer(frame, last);
        engine::Log::Info("Running until asked to quit, at 60 frames a second");
        while (!engine::Application::QuitRequested()) {
            double now = clock.Now();
            eng.Step(static_cast<float>(now - last));
            last = now;
            double sleep = pacer.Wait(clock.Now());
            if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    if (int sig = engine::Application::QuitSignal())
        engine::Log::Info(std::string("Quit requested by ") + (sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "a signal"));
    eng.SendApplicationQuit();
    engine::Log::Info("Quit: the application-quit hooks ran");
    eng.RemoveSystem(&serviceClock);
    eng.RemoveSystem(&audio);
    eng.RemoveSystem(&render);
    eng.RemoveSystem(&input);
    return exitCode;
}

}  // namespace brickhatch
