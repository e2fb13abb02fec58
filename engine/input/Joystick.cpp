/*
 * Turns a pointer drag, or held keys while no drag is on, into a two-axis stick value. IsDragging,
 * HandlePosition and the axis getters call Sync first, which applies the pointer input at most
 * once per frame, so their answers do not depend on whether Update has run yet. The state is a
 * pair of points, origin_ and thumb_: Axes scales their offset into axes, and HandlePosition
 * clamps it for drawing.
 */
#include "engine/input/Joystick.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine::input {

namespace {
Vec2 KeyboardAxes() {
    float x = 0, y = 0;
    if (Input::KeyHeld(Key::A) || Input::KeyHeld(Key::Left)) x -= 1;
    if (Input::KeyHeld(Key::D) || Input::KeyHeld(Key::Right)) x += 1;
    if (Input::KeyHeld(Key::W) || Input::KeyHeld(Key::Up)) y += 1;
    if (Input::KeyHeld(Key::S) || Input::KeyHeld(Key::Down)) y -= 1;
    Vec2 v{x, y};
    float len = glm::length(v);
    return len > 1.f ? v / len : v;  // a diagonal is no faster than a straight line
}
}  // namespace

bool Joystick::InArea(Vec2 p) const {
    if (areaWidth <= 0 || areaHeight <= 0) return true;
    return p.x >= areaX && p.x < areaX + areaWidth && p.y >= areaY && p.y < areaY + areaHeight;
}

void Joystick::Sync() const {
    auto* eng = Engine::TryGet();
    const std::uint64_t frame = eng ? eng->FrameCount() : 0;
    // With no engine the frame is 0, which equals the initial syncedFrame_, so a fresh joystick
    // polls nothing.
    if (frame == syncedFrame_ || syncing_) return;
    syncedFrame_ = frame;
    if (!readsPointer_ || !IsActiveAndEnabled()) return;
    syncing_ = true;
    auto* self = const_cast<Joystick*>(this);
    if (Input::PointerDown() && InArea(Input::PointerDownPosition())) self->BeginDrag(Input::PointerDownPosition());
    if (dragging_) {
        if (Input::PointerHeld()) self->Drag(Input::PointerPosition());
        else self->EndDrag();
    }
    syncing_ = false;
}

void Joystick::BeginDrag(Vec2 p) {
    dragging_ = true;
    origin_ = thumb_ = p;
}
void Joystick::Drag(Vec2 p) {
    if (dragging_) thumb_ = p;
}
void Joystick::EndDrag() {
    dragging_ = false;
    thumb_ = origin_;
}

bool Joystick::IsDragging() const {
    Sync();
    return dragging_;
}

Vec2 Joystick::HandlePosition() const {
    Sync();
    Vec2 d = thumb_ - origin_;
    float len = glm::length(d);
    float r = radius > 1e-3f ? radius : 1e-3f;
    // thumb_ itself stays unclamped: with radius 120 and the thumb 200 pixels to the right, the
    // handle is drawn 120 pixels to the right.
    return len > r ? origin_ + d / len * r : thumb_;
}

static Vec2 Axes(const Joystick& j, bool dragging, Vec2 origin, Vec2 thumb) {
    if (!j.IsActiveAndEnabled()) return {0, 0};
    Vec2 v{0, 0};
    if (dragging) {
        float r = j.radius > 1e-3f ? j.radius : 1e-3f;
        Vec2 d = (thumb - origin) / r;
        d.y = -d.y;  // screen y grows downwards; up on the stick is positive
        float len = glm::length(d);
        if (len > 1.f) d /= len;
        v = d;
    } else if (j.keyboardEnabled) {
        v = KeyboardAxes();
    }
    // No rescaling past the dead zone: at 0.2, a length of 0.19 reads as zero and 0.21 stays 0.21.
    if (glm::length(v) < j.deadZone) return {0, 0};
    return v;
}

float Joystick::Horizontal() const {
    Sync();
    return Axes(*this, dragging_, origin_, thumb_).x;
}
float Joystick::Vertical() const {
    Sync();
    return Axes(*this, dragging_, origin_, thumb_).y;
}

void Joystick::Update() { Sync(); }
void Joystick::OnDisable() { EndDrag(); }

}  // namespace engine::input
