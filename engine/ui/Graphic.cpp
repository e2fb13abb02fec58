#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

render::DrawCmd2D DrawContext::MakeCmd(const Rect& local) const {
    render::DrawCmd2D cmd;
    const Affine2& m = rect->LocalToCanvasPixels();
    Vec2 s = m.Scale();
    Vec2 origin = m.Apply(Vec2(0.f));  // the node's pivot, canvas pixels
    float w = local.width * s.x, h = local.height * s.y;
    float x = origin.x + local.x * s.x;
    float yMinUp = origin.y + local.y * s.y;
    cmd.rect = {x, windowHeight - (yMinUp + h), w, h};
    float rot = m.RotationDeg();
    if (std::abs(rot) > 1e-3f) {
        cmd.rotationDeg = rot;
        // Turn about the node's pivot, given as a share of this rect from its top-left corner.
        cmd.pivot = {w > 0 ? (origin.x - x) / w : 0.5f, h > 0 ? ((windowHeight - origin.y) - cmd.rect.y) / h : 0.5f};
    }
    if (clipped) {
        cmd.clipped = true;
        cmd.clip = {clip.x, windowHeight - clip.YMax(), clip.width, clip.height};
    }
    cmd.camera = camera;
    return cmd;
}

void Image::Populate(const DrawContext& ctx) const {
    if (color.a <= 0.f) return;  // a clear image only catches touches
    auto cmd = ctx.MakeCmd(ctx.rect->LocalRect());
    cmd.kind = render::DrawCmd2D::Kind::Quad;
    cmd.color = ctx.Shade(color);
    cmd.texture = sprite.texture;
    cmd.uv = sprite.uv;
    cmd.fill = fillMethod;
    cmd.fillAmount = math::Clamp01(fillAmount);
    cmd.fillClockwise = fillClockwise;
    ctx.out->push_back(std::move(cmd));
}

void RawImage::Populate(const DrawContext& ctx) const {
    if (color.a <= 0.f) return;
    auto cmd = ctx.MakeCmd(ctx.rect->LocalRect());
    cmd.kind = render::DrawCmd2D::Kind::Quad;
    cmd.color = ctx.Shade(color);
    cmd.texture = texture;
    cmd.uv = {uvRect.x, uvRect.y, uvRect.XMax(), uvRect.YMax()};
    ctx.out->push_back(std::move(cmd));
}

}  // namespace engine::ui
