#pragma once
// Pointer and keyboard state for the frame, without any window library: the
// desktop window's event pump and tests both feed it through the Inject*
// calls. Injected events queue up and take effect when the next frame begins
// (InputSystem's PreFrame, or NewFrame() called by hand), so "down this
// frame" is true for exactly one frame, whoever delivered the event.
// Positions are window pixels, origin top-left, y down.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine::input {

enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Space, Enter, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

class Input {
public:
    // Primary pointer (left mouse button or the first touch).
    static bool PointerHeld();
    static bool PointerDown();  // went down this frame
    static bool PointerUp();    // went up this frame
    static Vec2 PointerPosition();
    /// Where the pointer last went down (also when it moved on within the same frame).
    static Vec2 PointerDownPosition();
    /// Movement of the pointer since the previous frame, in pixels.
    static Vec2 PointerDelta();

    // Keys.
    static bool KeyHeld(Key key);
    static bool KeyDown(Key key);  // pressed this frame
    static bool KeyUp(Key key);    // released this frame
    /// Text typed this frame (UTF-8), for text fields.
    static const std::string& TypedText();

    // Feeding events (window pump, tests). They apply at the next NewFrame().
    static void InjectPointer(bool down, Vec2 position);
    static void InjectPointerMove(Vec2 position);
    static void InjectKey(Key key, bool down);
    static void InjectText(const std::string& utf8);

    /// Starts a frame: clears the edges of the last frame and applies the queued events.
    static void NewFrame();
    /// Forgets all state and queued events (between tests).
    static void Reset();
};

/// Joins the frame loop so input is fresh before anything reads it: first the
/// event pump (the window's, when there is one) queues what happened, then
/// NewFrame applies it. Add it before the systems that read input.
class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(std::function<void()> pump = {}) : pump_(std::move(pump)) {}
    void PreFrame() override {
        if (pump_) pump_();
        Input::NewFrame();
    }

private:
    std::function<void()> pump_;
};

}  // namespace engine::input
