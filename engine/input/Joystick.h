#pragma once
// The on-screen joystick, floating: it appears where the thumb goes down
// (inside its area) and reads the thumb's offset from there, up to `radius`
// pixels, as two axes in [-1, 1] (vertical up is positive). On the desktop
// WASD and the arrow keys drive it too while no thumb is down.
//
// By default it reads the pointer itself. A UI that decides who gets a touch
// can switch that off (SetReadsPointer(false)) and feed BeginDrag/Drag/EndDrag.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::input {

class Joystick : public Component {
public:
    /// Full deflection distance in pixels.
    float radius = 120.f;
    /// Deflections below this fraction read as zero.
    float deadZone = 0.f;
    /// Where a touch may start the joystick (pixels, top-left origin); empty means the whole screen.
    float areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    bool keyboardEnabled = true;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    /// A thumb is down on the joystick.
    bool IsDragging() const;
    /// Where the thumb went down and where the handle is now (pixels), for drawing.
    Vec2 Origin() const { return origin_; }
    Vec2 HandlePosition() const;

    void SetReadsPointer(bool reads) { readsPointer_ = reads; }
    bool ReadsPointer() const { return readsPointer_; }
    void BeginDrag(Vec2 position);
    void Drag(Vec2 position);
    void EndDrag();

    void Update() override;
    void OnDisable() override;

private:
    void Sync() const;  // brings the state up to this frame's input, once per frame
    bool InArea(Vec2 p) const;

    bool readsPointer_ = true;
    bool dragging_ = false;
    Vec2 origin_{0, 0};
    Vec2 thumb_{0, 0};
    mutable std::uint64_t syncedFrame_ = 0;
    mutable bool syncing_ = false;
};

}  // namespace engine::input
