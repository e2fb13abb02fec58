#pragma once
// The desktop window (SDL2) with an OpenGL 3.3 core context. Its event pump
// feeds the input module, sets the screen size from the drawable size, sends
// focus and minimise to the engine's focus and pause hooks, and turns the
// close button (or the system's quit request) into Application::Quit().
#include <memory>
#include <string>

namespace engine::render {

class Window {
public:
    struct Options {
        std::string title = "Brickhatch";
        int width = 540;   // portrait phone aspect
        int height = 960;
        bool hidden = false;
        bool vsync = true;
    };

    /// Whether a display can be opened (SDL's video subsystem starts).
    static bool DisplayAvailable();
    /// Opens the window and its GL context; nullptr (logged) when that is impossible.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the pending window events (call once per frame, before input is read).
    void PumpEvents();
    void Swap();
    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool minimised_ = false;
};

}  // namespace engine::render
