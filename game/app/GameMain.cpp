#include "app/GameMain.h"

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
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "app/anim/SimpleAnimTrack.h"
#include "app/screenstack/ManagerObject.h"
#include "app/screens/AppShellScreens.h"
#include "services/Services.h"

namespace brickhatch {
namespace {

void PrintHelp() {
    std::puts(
        "Usage: brickhatch [options]\n"
        "  --headless         run without a window (also when no display exists)\n"
        "  --seconds N        run N seconds of game time, then exit\n"
        "  --screenshot FILE  with --seconds N: write the last frame as a PNG (needs a display)\n"
        "  --help             show this text");
    std::puts(engine::platform::Platform::CommandLineHelp());
}

}  // namespace

int GameMain(int argc, char** argv, const std::vector<SubsystemInstaller>& installers) {
    bool headless = false;
    double seconds = -1;
    std::string screenshot;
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
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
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

    engine::Engine eng;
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
    engine::PhysicsWorld::Install();

    // The game's templates and persistent services, before the first screen opens.
    Halvorin::ScenesManager::ManagerObject::RegisterDefaultTemplates();
    Halvorin::SimpleAnimation::SimpleAnimTrack::Register();
    Halvorin::RegisterAppShellScreens();
    Halvorin::FirebaseManagerNS::InstallServices();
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
        // Until asked to quit (the window's close button among others), paced at the target frame rate.
        engine::SystemClock clock;
        double last = clock.Now();
        while (!engine::Application::QuitRequested()) {
            double now = clock.Now();
            eng.Step(static_cast<float>(now - last));
            last = now;
            double spent = clock.Now() - now;
            if (spent < frame) std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
        }
    }
    eng.SendApplicationQuit();
    eng.RemoveSystem(&audio);
    eng.RemoveSystem(&render);
    eng.RemoveSystem(&input);
    return exitCode;
}

}  // namespace brickhatch
