#pragma once
// The 2D draw commands the UI toolkit hands to the renderer each frame.
// Coordinates are window pixels with the origin at the top-left, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class Camera;
}

namespace engine::render {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const PixelRect&) const = default;
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
enum class TextAlign : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A texture the renderer knows by name (a file under content/ or a generated one); 0 is none.
using TextureId = std::uint32_t;

struct DrawCmd2D {
    enum class Kind : std::uint8_t { Quad, Text, Model } kind = Kind::Quad;
    PixelRect rect;
    Color color = Color::White();
    TextureId texture = 0;
    Vec4 uv{0, 0, 1, 1};            // u0, v0, u1, v1; (u0, v0) at the rect's top-left, v0 the image's top row side
    bool clipped = false;
    PixelRect clip;                 // scissor when clipped
    float rotationDeg = 0;          // about the rect's pivot
    Vec2 pivot{0.5f, 0.5f};         // fraction of the rect from its top-left; positive rotation turns counter-clockwise
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;      // radial: clockwise from 12 o'clock; horizontal: from the left
                                    // edge (else the right); vertical: from the bottom (else the top)
    // Text
    std::string text;               // plain text; colour tags are resolved into runs by the UI
    float fontSize = 24;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Model: a 3D object drawn into rect by `camera` (nullptr: the UI camera)
    Handle<GameObject> model;
    Handle<Camera> camera;
};

/// What the renderer accepts from the UI: an ordered list per frame (later draws on top).
class IDraw2DSink {
public:
    virtual ~IDraw2DSink() = default;
    virtual void Submit2D(const std::vector<DrawCmd2D>& commands) = 0;
    /// Width of `text` at `fontSize` in pixels (the UI lays out text with it).
    virtual float MeasureText(const std::string& text, float fontSize, bool bold) const = 0;
};

}  // namespace engine::render
