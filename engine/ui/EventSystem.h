#pragma once
// Routes the pointer to the UI. The topmost raycast target under the pointer
// (across canvases by sort order) takes the press; the first control at or
// above it handles it. A click fires on release over the same control unless
// the press turned into a drag. A shield image with no control above it thus
// swallows the press. The back key is not routed here (the screen stack owns it).
//
// Positions are window pixels, top-left origin, y down (as the window and
// the input module report them). Tests and the main loop inject events; the
// pointer source, when set, is polled at the start of every frame.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class UISystem;
class Graphic;

struct PointerSample {
    bool held = false;
    Vec2 position{0.f};  // window pixels
};

struct TextSample {
    std::string typed;  // UTF-8 typed this frame
    bool backspace = false;
    bool submit = false;  // Enter
};

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    void PointerDown(Vec2 windowPixels);
    void PointerMove(Vec2 windowPixels);
    void PointerUp(Vec2 windowPixels);
    /// Mouse wheel over the pointer position (positive, the wheel turned away, brings the top into view).
    void Scroll(Vec2 windowPixels, float wheelDelta);
    void TextInput(const std::string& utf8);
    void Key(UIKey key);

    /// Polled each frame; the main loop connects it to the input module.
    void SetPointerSource(std::function<PointerSample()> source) { pointerSource_ = std::move(source); }
    void SetTextSource(std::function<TextSample()> source) { textSource_ = std::move(source); }

    /// The topmost raycast target under the point (nullptr: none).
    Graphic* Raycast(Vec2 windowPixels);
    /// Whether a UI element would take a press at the point (the joystick asks).
    bool IsPointerOverUI(Vec2 windowPixels) { return Raycast(windowPixels) != nullptr; }

    UIBehaviour* Selected() const { return selected_.Get(); }
    void SetSelected(UIBehaviour* b);
    /// A text field is focused: the window should deliver typed text.
    bool WantsTextInput() const;
    bool IsPointerPressed() const { return pressed_; }

    /// Movement in pixels before a press turns into a drag.
    float dragThreshold = 10.f;

    /// Forgets the press, the drag and the focus.
    void Reset();

private:
    friend class UISystem;
    void Poll();
    void DoPointerDown(Vec2 p);
    void DoPointerMove(Vec2 p);
    void DoPointerUp(Vec2 p);
    PointerEventData MakeData(Vec2 p) const;

    UISystem& ui_;
    std::function<PointerSample()> pointerSource_;
    std::function<TextSample()> textSource_;
    PointerSample last_;

    bool pressed_ = false;
    bool eligibleForClick_ = false;
    bool dragging_ = false;
    Vec2 pressPos_{0.f};
    Vec2 lastPos_{0.f};
    Handle<UIBehaviour> pressTarget_;
    Handle<UIBehaviour> dragTarget_;
    Handle<UIBehaviour> selected_;
};

}  // namespace engine::ui
