#pragma once
// Widgets that draw: the Graphic base (colour, raycast target) and the image
// kinds. Each graphic appends its draw commands when the draw list is built,
// in hierarchy order, so later siblings draw on top.
#include <vector>

#include "engine/render/Draw2D.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// What a graphic needs to emit its commands.
struct DrawContext {
    std::vector<render::DrawCmd2D>* out = nullptr;
    float windowHeight = 0;
    const RectTransform* rect = nullptr;
    float alpha = 1;  // canvas-group alpha down the tree
    bool clipped = false;
    Rect clip;  // canvas pixels
    Handle<render::Camera> camera;
    Color tint = Color::White();  // a control's pressed or disabled tint

    /// The graphic's colour with the tint and the group alpha applied.
    Color Shade(const Color& c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }

    /// A command for a rectangle given in the node's local space, in window pixels.
    render::DrawCmd2D MakeCmd(const Rect& local) const;
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    /// Takes touches (and so hides what lies beneath from them).
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// Appends this graphic's draw commands.
    virtual void Populate(const DrawContext& ctx) const = 0;
    /// Natural size for layout (0 when it has none).
    virtual float PreferredSize(int /*axis*/, float /*otherAxisSize*/) const { return 0; }
};

/// A texture area with its natural size; texture 0 draws a flat colour.
struct Sprite {
    render::TextureId texture = 0;
    Vec4 uv{0, 0, 1, 1};
    Vec2 size{0.f};
};

class Image final : public Graphic {
public:
    Sprite sprite;
    render::FillMethod fillMethod = render::FillMethod::None;
    float fillAmount = 1.f;
    bool fillClockwise = true;

    void SetSprite(const Sprite& s) { sprite = s; }
    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float v) { fillAmount = math::Clamp01(v); }

    void Populate(const DrawContext& ctx) const override;
    float PreferredSize(int axis, float) const override { return axis == 0 ? sprite.size.x : sprite.size.y; }
};

/// A whole texture with its own uv rectangle (x, y, width, height in uv units).
class RawImage final : public Graphic {
public:
    render::TextureId texture = 0;
    Rect uvRect{0, 0, 1, 1};

    void Populate(const DrawContext& ctx) const override;
};

}  // namespace engine::ui
