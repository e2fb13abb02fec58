/*
 * Opens an SDL window with an OpenGL context and translates SDL's events into calls on the input,
 * screen, engine and application modules. A use count shared by the windows and the display probe
 * decides when SDL's video subsystem starts and stops. Open acquires video, window and context in
 * that order, and both its failure paths and the destructor release them in reverse. PumpEvents
 * then drains the queue and Swap presents the frame.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine::render {
namespace {

using input::Key;

// Letters, digits and F1 to F12 are mapped by offset, so Key must list them consecutively in SDL's
// order: SDLK_c lands on Key::A + 2. Keys without a mapping become Key::Unknown.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        default: return Key::Unknown;
    }
}

// Successful StartVideo calls not yet matched by StopVideo.
int g_videoUsers = 0;

bool StartVideo() {
    // Counts first; a failed start takes its count back, so a caller that got false must not call
    // StopVideo.
    if (g_videoUsers++ > 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        --g_videoUsers;
        return false;
    }
    return true;
}
void StopVideo() {
    if (--g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

bool Window::DisplayAvailable() {
    if (!StartVideo()) return false;
    // Gives the probe's use back. With a window open this just lowers the count, and video keeps
    // running.
    StopVideo();
    return true;
}

std::unique_ptr<Window> Window::Open(const Options& o) {
    if (!StartVideo()) {
        Log::Warning(std::string("Window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has points;
    // PumpEvents scales for that.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!w) {
        Log::Warning(std::string("Window: cannot create the window (") + SDL_GetError() + ")");
        StopVideo();
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Warning(std::string("Window: no OpenGL 3.3 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w);
        StopVideo();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // The constructor is private, so make_unique cannot reach it. From here on the destructor
    // releases the window, the context and the video use.
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    // Sets the screen size at once, so it does not depend on a resize event arriving first.
    Screen::SetSize(win->DrawableWidth(), win->DrawableHeight());
    return win;
}

Window::~Window() {
    // The context goes before its window, and video stops last. A set window_ also stands for the
    // StartVideo use that Open took.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_) StopVideo();
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}
int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::PumpEvents() {
    auto* sw = static_cast<SDL_Window*>(window_);
    // Mouse positions come in window points; the game works in drawable pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(sw, &ww, &wh);
    // A window 540 points wide with a 1080 pixel drawable gives a factor of 2, so a click at x 100
    // is reported at 200. A size of zero falls back to 1 to avoid dividing by it.
    const float sx = ww > 0 ? float(DrawableWidth()) / ww : 1.f, sy = wh > 0 ? float(DrawableHeight()) / wh : 1.f;
    // May be null; the focus and pause cases test it before sending anything.
    auto* eng = Engine::TryGet();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: Application::Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as mouse events too (SDL's default), so this covers both.
                if (e.button.button == SDL_BUTTON_LEFT)
                    input::Input::InjectPointer(e.type == SDL_MOUSEBUTTONDOWN, {e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEMOTION: input::Input::InjectPointerMove({e.motion.x * sx, e.motion.y * sy}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats from a held key are dropped, so holding it injects one press and, later,
                // one release.
                if (!e.key.repeat) input::Input::InjectKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            // Typed text comes as its own event, after keyboard layout and composition, so it is
            // not derived from the key codes.
            case SDL_TEXTINPUT: input::Input::InjectText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: if (eng) eng->SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: if (eng) eng->SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag makes repeated minimise events send one pause. It is updated
                        // without an engine too, so it keeps matching the window.
                        if (!minimised_ && eng) eng->SendApplicationPause(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // A window can also be shown without having been minimised; the flag keeps
                        // that from sending a resume that had no pause.
                        if (minimised_ && eng) eng->SendApplicationPause(false);
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Reads the drawable again because the event carries its size in window
                    // points.
                    case SDL_WINDOWEVENT_RESIZED: Screen::SetSize(DrawableWidth(), DrawableHeight()); break;
                    case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine::render
