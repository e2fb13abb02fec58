#pragma once
// What the development scenes (stickmen, eggs, gun fight, brains, bots) share:
// their two options (and room for a scene's own), a 540 x 960 window with the
// engine, renderer and a silent audio system (and, for the scenes the mouse
// steers, input and the UI), an outdoor sky and sun, and the run loop (paced
// in the window, or a fixed number of game seconds ending in a screenshot).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"

namespace scenesupport {

struct SceneOptions {
    double seconds = -1;     // < 0: run in the window until it is closed
    std::string screenshot;  // written after `seconds` of game time
};

/// A scene's own option with one value: true when it took `name`.
using ExtraOption = std::function<bool(const std::string& name, const char* value)>;

/// Reads --seconds N, --screenshot FILE and what `extra` takes (listed in the
/// usage line as `extraUsage`, e.g. " [--level N]"); false (after the usage
/// line) for anything else.
inline bool ParseSceneOptions(int argc, char** argv, const char* program, SceneOptions& out,
                              const char* extraUsage = "", const ExtraOption& extra = {}) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            out.seconds = std::atof(argv[++i]);
        } else if (a == "--screenshot" && i + 1 < argc) {
            out.screenshot = argv[++i];
        } else if (extra && i + 1 < argc && extra(a, argv[i + 1])) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s%s [--seconds N] [--screenshot FILE]\n", program, extraUsage);
            return false;
        }
    }
    return true;
}

/// What a scene adds to the window, engine, renderer and audio.
struct SceneFeatures {
    bool input = false;  // mouse and keys (the window's events are pumped by the input system)
    bool ui = false;     // canvases drawn over the scene
};

/// The window, the engine and its systems, for one scene program.
class SceneWindow {
public:
    /// Opens the window; Ok() is false (with a line on stderr) without a display.
    SceneWindow(const char* program, const char* title, SceneFeatures features = {}) {
        engine::Screen::SetSize(540, 960);
        window_ = engine::render::Window::Open({title, 540, 960, false, false});
        if (!window_) {
            std::fprintf(stderr, "%s: no display\n", program);
            return;
        }
        auto gl = std::make_unique<engine::render::GLRenderBackend>(window_.get());
        if (!gl->Ok()) return;
        eng_ = std::make_unique<engine::Engine>();
        render_ = std::make_unique<engine::render::RenderSystem>(std::move(gl));
        audio_ = std::make_unique<engine::audio::AudioSystem>(nullptr);
        if (features.input) {
            input_ = std::make_unique<engine::input::InputSystem>([w = window_.get()] { w->PumpEvents(); });
            eng_->AddSystem(input_.get());
        }
        if (features.ui) engine::ui::UISystem::Install().SetDrawSink(render_.get());
        eng_->AddSystem(render_.get());
        eng_->AddSystem(audio_.get());
    }
    ~SceneWindow() {
        if (!eng_) return;
        eng_->RemoveSystem(audio_.get());
        eng_->RemoveSystem(render_.get());
        if (input_) eng_->RemoveSystem(input_.get());
    }
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    bool Ok() const { return render_ != nullptr; }
    engine::Engine& GetEngine() { return *eng_; }

    /// A sky gradient, the ambient light and a sun from the upper left.
    static void SetOutdoorLook(engine::Color top, engine::Color horizon, engine::Color bottom, engine::Color ambient) {
        auto sky = engine::render::Material::Create("Sky", engine::Color(1, 1, 1), engine::render::ShaderKind::Sky);
        sky->SetColor("_TopColor", top);
        sky->SetColor("_HorizonColor", horizon);
        sky->SetColor("_BottomColor", bottom);
        engine::render::RenderSettings::SetSkybox(sky);
        engine::render::RenderSettings::SetAmbientLight(ambient);
        auto* light = engine::GameObject::Create("Sun");
        light->AddComponent<engine::render::Light>()->intensity = 0.85f;
        light->GetTransform().SetEulerAngles({55, 35, 0});
    }

    /// Runs `step` (one 60-fps frame each) as the options say; the exit code.
    int Run(const SceneOptions& options, const std::function<void(float frame)>& step) {
        const float frame = 1.f / 60.f;
        if (options.seconds >= 0) {
            while (engine::Time::GameTime() < options.seconds) step(frame);
            if (!options.screenshot.empty()) {
                render_->RequestScreenshot(options.screenshot);
                eng_->Step(frame);
                if (!render_->LastScreenshotOk()) return 1;
            }
            return 0;
        }
        engine::SystemClock clock;
        while (!engine::Application::QuitRequested()) {
            const double t = clock.Now();
            step(frame);
            if (!input_) window_->PumpEvents();
            const double spent = clock.Now() - t;
            if (spent < frame) std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
        }
        return 0;
    }

private:
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<engine::render::RenderSystem> render_;
    std::unique_ptr<engine::audio::AudioSystem> audio_;
    std::unique_ptr<engine::input::InputSystem> input_;
};

}  // namespace scenesupport
