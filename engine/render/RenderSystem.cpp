/*
 * Turns the scene and the submitted 2D commands into one FrameData and hands it to the back end.
 * Render() moves the camera rigs; EndOfFrame() later builds the frame, draws it, reads pixels back
 * if wanted and presents. For each camera the renderers append draw items to one list, which is
 * then split into opaque and blended items before effect geometry is added. The 2D pass keeps
 * submission order: triangles share one vertex list, matching neighbours merge into batches, and
 * steps interleave the batches with 3D model views. Frame storage and text layouts are kept
 * between frames for reuse.
 */
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine::render {
namespace {

RenderSystem* g_current = nullptr;

// The range check comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. With mask 5 (bits 0 and 2), layers 0 and 2 pass and layer 1 does not.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

// The items were collected straight into view.opaque (one copy each): the
// blended ones move out to view.transparent, the rest keep their order.
void SortInto(SceneView& view, const LightData& light, std::uint32_t lightMask) {
    auto& opaque = view.opaque;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        DrawItem& d = opaque[i];
        // Needs the light and its mask filled in beforehand; with no main light the mask is 0 and
        // nothing is lit.
        d.lit = light.present && InMask(lightMask, d.layer);
        if (d.material && d.material->IsTransparent()) {
            // Measured from the eye to the item's origin (the translation column), so a large
            // blended object sorts by its pivot, not by its nearest surface.
            d.viewDepth = glm::length(Vec3(d.model[3]) - view.eye);
            view.transparent.push_back(d);
        } else {
            // Compacts in place: for opaque, blended, opaque, the third item is copied to index 1
            // and the list is cut to two.
            if (kept != i) opaque[kept] = d;
            ++kept;
        }
    }
    opaque.resize(kept);
    // Farthest first, so nearer blended items are drawn over those behind them. The stable sort
    // keeps collection order at equal distances, which stops such items from swapping between
    // frames.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

// A fresh view that keeps the lists' storage from the last frame.
void ResetView(SceneView& v) {
    // The lists must be moved out before the assignment below, which would otherwise free their
    // storage; clear() then drops the elements but keeps the capacity.
    auto opaque = std::move(v.opaque);
    auto transparent = std::move(v.transparent);
    auto vertices = std::move(v.effectVertices);
    auto batches = std::move(v.effectBatches);
    v = SceneView{};
    opaque.clear();
    transparent.clear();
    vertices.clear();
    batches.clear();
    v.opaque = std::move(opaque);
    v.transparent = std::move(transparent);
    v.effectVertices = std::move(vertices);
    v.effectBatches = std::move(batches);
}

// Without a main light the view keeps its defaults (light not present) and the mask is 0. With
// one, the light's own setting overwrites v.shadows, so a caller that wants shadows off must set
// that afterwards.
void FillLight(SceneView& v, std::uint32_t& lightMask) {
    Light* l = Light::Main();
    lightMask = 0;
    if (!l) return;
    v.light.present = true;
    v.light.direction = l->GetTransform().Forward();
    v.light.color = l->color;
    v.light.intensity = l->intensity;
    v.shadows = l->shadows;
    lightMask = l->cullingMask;
}

// Effects get the camera's axes, taken from the columns of its rotation matrix, so they can build
// geometry that faces the view. They append to the view's lists, and v.eye must already be set.
void BuildEffects(SceneView& v, std::uint32_t cullingMask, const Mat4& camWorld) {
    EffectContext ctx;
    ctx.eye = v.eye;
    ctx.right = Vec3(camWorld[0]);
    ctx.up = Vec3(camWorld[1]);
    ctx.forward = Vec3(camWorld[2]);
    ctx.font = &Font::Default();
    for (auto* e : EffectRenderer::All()) {
        if (!e->IsActiveAndEnabled() || !InMask(cullingMask, e->GetGameObject().Layer())) continue;
        e->Build(ctx, v.effectVertices, v.effectBatches);
    }
}

// ---- 2D geometry ----

// A convex fan: at most the centre and 49 rim points (a full radial fill).
struct Poly {
    static constexpr std::size_t kMax = 52;
    std::array<Vec2, kMax> p, uv;
    std::size_t n = 0;
    // Does no bounds check: a fill that uses more steps needs a larger kMax.
    void Add(Vec2 q) { p[n++] = q; }
};

// Maps a point in the rect to texture coordinates: uv.x and uv.z belong to the left and right
// edges, uv.y and uv.w to the top and bottom. With r.x = 100, r.w = 200 and u running 0 to 1, a
// point at x = 150 gets u = 0.25. A zero-sized side uses fraction 0 instead of dividing by zero.
Vec2 UvAt(const PixelRect& r, const Vec4& uv, Vec2 p) {
    float fx = r.w != 0 ? (p.x - r.x) / r.w : 0, fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
    return {math::Lerp(uv.x, uv.z, fx), math::Lerp(uv.y, uv.w, fy)};
}

// The part of the rect a fill shows, as a convex fan; false when it shows nothing.
bool FillShape(const DrawCmd2D& c, Poly& out) {
    const PixelRect& r = c.rect;
    const float f = math::Clamp01(c.fillAmount);
    out.n = 0;
    auto rectPoly = [&](float x0, float y0, float x1, float y1) {
        out.Add({x0, y0});
        out.Add({x1, y0});
        out.Add({x1, y1});
        out.Add({x0, y1});
    };
    switch (c.fill) {
        case FillMethod::None: rectPoly(r.x, r.y, r.x + r.w, r.y + r.h); break;
        case FillMethod::Horizontal:
            // Clockwise fills from the left edge, otherwise from the right.
            if (f <= 0) break;
            // For x = 100, w = 200 and f = 0.25 this covers 100 to 150 clockwise, or 250 to 300
            // otherwise.
            if (c.fillClockwise) rectPoly(r.x, r.y, r.x + r.w * f, r.y + r.h);
            else rectPoly(r.x + r.w * (1 - f), r.y, r.x + r.w, r.y + r.h);
            break;
        case FillMethod::Vertical:
            // Clockwise fills from the bottom edge, otherwise from the top.
            if (f <= 0) break;
            if (c.fillClockwise) rectPoly(r.x, r.y + r.h * (1 - f), r.x + r.w, r.y + r.h);
            else rectPoly(r.x, r.y, r.x + r.w, r.y + r.h * f);
            break;
        case FillMethod::Radial360: {
            if (f <= 0) break;
            // A pie from 12 o'clock, clockwise on screen (or counter-clockwise), cut by the rect.
            const Vec2 ctr{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            const float total = f * 2 * math::kPi;
            // A full circle takes 48 steps and a quarter 12; the minimum of two applies to
            // slivers, such as f = 0.01.
            const int steps = std::max(2, static_cast<int>(std::ceil(f * 48)));
            out.Add(ctr);
            for (int i = 0; i <= steps; ++i) {
                float a = total * i / steps;
                // Angle 0 gives (0, -1), which is up because pixel y grows downwards.
                Vec2 d{std::sin(a), -std::cos(a)};
                if (!c.fillClockwise) d.x = -d.x;
                // Stretch the direction to the rect's edge.
                float tx = std::abs(d.x) > 1e-6f ? (r.w * 0.5f) / std::abs(d.x) : 1e9f;
                // A direction almost parallel to an axis never reaches that pair of edges; the
                // huge value lets the other axis win the minimum.
                float ty = std::abs(d.y) > 1e-6f ? (r.h * 0.5f) / std::abs(d.y) : 1e9f;
                // The nearer edge wins. In a 200 x 100 rect, 45 degrees gives tx = 141.4 and ty =
                // 70.7, so the point lies 50 right of and 50 above the centre, on the top edge.
                out.Add(ctr + d * std::min(tx, ty));
            }
            break;
        }
    }
    // Coordinates are taken against the whole rect, not the filled part, so a partial fill
    // uncovers the image instead of squeezing it. This must happen before the caller rotates the
    // points.
    for (std::size_t i = 0; i < out.n; ++i) out.uv[i] = UvAt(r, c.uv, out.p[i]);
    return out.n > 0;
}

struct UiBuilder {
    FrameData& f;
    void Tri(const Vec2* p, const Vec2* uv, const Color& col, int a, int b, int cc) {
        f.uiVertices.push_back({p[a], uv[a], col});
        f.uiVertices.push_back({p[b], uv[b], col});
        f.uiVertices.push_back({p[cc], uv[cc], col});
    }
    void Batch(TextureId tex, bool clipped, const PixelRect& clip, std::uint32_t first) {
        auto end = static_cast<std::uint32_t>(f.uiVertices.size());
        // Nothing was added since `first`, so no empty batch or step is created.
        if (end <= first) return;
        auto& steps = f.uiSteps;
        // A model view ends the current run of batches; 2D drawn after it needs a new step to land
        // on top of it.
        if (steps.empty() || steps.back().model) steps.push_back({false, static_cast<std::uint32_t>(f.uiBatches.size()), 0, -1});
        // A step with no batches yet follows a model view or starts the pass. Merging then would
        // pull these triangles into a batch drawn before the model.
        if (!f.uiBatches.empty() && steps.back().batchCount > 0) {
            auto& last = f.uiBatches.back();
            // Texture, clip state and vertex range must all line up. Two plain quads with the same
            // texture and clipping become one batch: (0, 6) grows to (0, 12).
            if (last.texture == tex && last.clipped == clipped && (!clipped || last.clip == clip) &&
                last.firstVertex + last.vertexCount == first) {
                last.vertexCount += end - first;
                return;
            }
        }
        ::engine::render::Batch b;
        b.texture = tex;
        b.firstVertex = first;
        b.vertexCount = end - first;
        b.clipped = clipped;
        b.clip = clip;
        f.uiBatches.push_back(b);
        ++steps.back().batchCount;
    }
};

// Takes the cosine and sine ready-made, so one pair serves all points of a command. As y points
// down, a positive angle turns clockwise on screen, which is why BuildFrame negates the degrees.
Vec2 Rotate(Vec2 p, Vec2 pivot, float c, float s) {
    Vec2 d = p - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Visible(const DrawCmd2D& c) {
    if (c.color.a <= 0) return false;
    if (!c.clipped) return true;
    const PixelRect& a = c.rect;
    const PixelRect& b = c.clip;
    // A rotated rect can reach outside its unrotated box, so the overlap test below would drop
    // visible items; only an empty clip rules it out.
    if (c.rotationDeg != 0) return b.w > 0 && b.h > 0;
    return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

void BuildModelView(FrameData& f, const DrawCmd2D& c) {
    GameObject* model = c.model.Get();
    // The size check also protects the aspect division below.
    if (!model || !model->ActiveInHierarchy() || c.rect.w <= 0 || c.rect.h <= 0) return;
    SceneView v;
    v.viewport = c.rect;
    v.clearColor = false;
    v.clearDepth = true;
    v.shadows = false;
    v.ambient = RenderSettings::AmbientLight();
    std::uint32_t lightMask = 0;
    FillLight(v, lightMask);
    // FillLight has just copied the light's shadow setting over the earlier value.
    v.shadows = false;
    const float aspect = c.rect.w / c.rect.h;
    std::vector<Renderer*> rs = model->GetComponentsInChildren<Renderer>();
    std::uint32_t mask = 0xFFFFFFFFu;
    Mat4 camWorld(1.f);
    if (Camera* cam = c.camera.Get()) {
        v.view = cam->ViewMatrix();
        v.projection = cam->ProjectionMatrix(aspect);
        v.eye = cam->GetTransform().Position();
        mask = cam->cullingMask;
        camWorld = glm::mat4_cast(cam->GetTransform().Rotation());
    } else {
        // Frame the model from its front (+Z), as a preview shows a character.
        Bounds b{model->GetTransform().Position(), Vec3(0.5f)};
        bool first = true;
        for (auto* r : rs) {
            if (!r->IsActiveAndEnabled()) continue;
            Bounds rb = r->WorldBounds();
            // The first renderer replaces the fallback box rather than joining it, so the unit
            // cube does not widen the framing of a small model.
            if (first) b = rb;
            else {
                Vec3 lo = glm::min(b.Min(), rb.Min()), hi = glm::max(b.Max(), rb.Max());
                b = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
            }
            first = false;
        }
        const float fov = 30.f;
        // Half the box diagonal bounds the model from any angle. The minimum keeps the distance
        // above zero, and the 5% leaves a margin.
        float radius = std::max(glm::length(b.extents), 0.05f) * 1.05f;
        // Uses the narrower of the two view angles so the model fits both ways. With aspect 0.5
        // the tangent is about 0.134, and a radius of 1.05 puts the eye about 7.8 units away.
        float half = std::tan(fov * 0.5f * math::kDeg2Rad) * std::min(1.f, aspect);
        float dist = radius / half;
        Vec3 eye = b.center + Vec3(0, 0, dist);
        Quat rot = math::LookRotation(Vec3(0, 0, -1));
        Mat4 rigid = glm::translate(Mat4(1.f), eye) * glm::mat4_cast(rot);
        // The camera looks along its +Z, while glm::perspective by default expects the view along
        // -Z; the flip converts between them.
        v.view = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::inverse(rigid);
        v.projection = glm::perspective(fov * math::kDeg2Rad, aspect, std::max(0.01f, dist - radius * 2), dist + radius * 2);
        v.eye = eye;
        camWorld = glm::mat4_cast(rot);
    }
    for (auto* r : rs)
        if (r->IsActiveAndEnabled() && InMask(mask, r->GetGameObject().Layer())) r->Collect(v.opaque);
    SortInto(v, v.light, lightMask);
    f.modelViews.push_back(std::move(v));
    // The index ties this place in the 2D order to the view just added.
    f.uiSteps.push_back({true, 0, 0, static_cast<int>(f.modelViews.size() - 1)});
    (void)camWorld;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : backend_(std::move(backend)) {
    // Guarantees that backend_ is set, which Backend() and EndOfFrame() rely on.
    if (!backend_) backend_ = std::make_unique<NullRenderBackend>();
    g_current = this;
}
RenderSystem::~RenderSystem() {
    // A newer system may have taken over the pointer, and must keep it.
    if (g_current == this) g_current = nullptr;
}
RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::Submit2D(const std::vector<DrawCmd2D>& commands) { commands_ = commands; }

float RenderSystem::MeasureText(const std::string& text, float fontSize, bool bold) const {
    return Font::Default().Measure(text, fontSize, bold);
}

void RenderSystem::Render() {
    // Loops over a copy, so a change to the list during UpdateRig does not invalidate the
    // iteration.
    for (auto* b : std::vector<CameraBrain*>(CameraBrain::All()))
        if (b->IsActiveAndEnabled()) b->UpdateRig(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void RenderSystem::BuildFrame(FrameData& f) const {
    f.width = Screen::Width();
    f.height = Screen::Height();
    if (auto* e = Engine::TryGet()) f.frame = e->FrameCount();
    f.modelViews.clear();
    f.uiVertices.clear();
    f.uiBatches.clear();
    f.uiSteps.clear();

    // The views are rebuilt in place, so their lists keep last frame's storage.
    std::size_t viewCount = 0;
    for (Camera* cam : Camera::AllCameras()) {
        if (viewCount == f.views.size()) f.views.emplace_back();
        SceneView& v = f.views[viewCount++];
        ResetView(v);
        v.view = cam->ViewMatrix();
        v.projection = cam->ProjectionMatrix();
        v.eye = cam->GetTransform().Position();
        v.viewport = cam->PixelRect();
        v.ambient = RenderSettings::AmbientLight();
        v.shadowPlaneY = RenderSettings::ShadowPlaneHeight();
        v.shadowColor = RenderSettings::ShadowColor();
        switch (cam->clearFlags) {
            case CameraClear::Skybox:
                // The background colour is set as well, for when there is no sky material.
                v.sky = RenderSettings::Skybox().get();
                v.clearColour = cam->backgroundColor;
                break;
            case CameraClear::SolidColor: v.clearColour = cam->backgroundColor; break;
            case CameraClear::DepthOnly: v.clearColor = false; break;
            case CameraClear::Nothing: v.clearColor = v.clearDepth = false; break;
        }
        std::uint32_t lightMask = 0;
        FillLight(v, lightMask);
        for (auto* r : AllRenderers())
            if (r->IsActiveAndEnabled() && InMask(cam->cullingMask, r->GetGameObject().Layer())) r->Collect(v.opaque);
        SortInto(v, v.light, lightMask);
        BuildEffects(v, cam->cullingMask, glm::mat4_cast(cam->GetTransform().Rotation()));
    }
    // Drops views left over from a frame with more cameras.
    f.views.resize(viewCount);

    // The 2D pass, in submission order.
    UiBuilder ub{f};
    const Font& font = Font::Default();
    Poly poly;
    for (const DrawCmd2D& c : commands_) {
        if (c.kind == DrawCmd2D::Kind::Model) {
            BuildModelView(f, c);
            continue;
        }
        if (!Visible(c)) continue;
        const float rad = -c.rotationDeg * math::kDeg2Rad;  // positive turns counter-clockwise on screen
        const float cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 pivot{c.rect.x + c.pivot.x * c.rect.w, c.rect.y + c.pivot.y * c.rect.h};
        const bool rotated = c.rotationDeg != 0;
        auto first = static_cast<std::uint32_t>(f.uiVertices.size());
        TextureId tex = c.texture;
        if (c.kind == DrawCmd2D::Kind::Quad) {
            if (FillShape(c, poly)) {
                if (rotated)
                    for (std::size_t i = 0; i < poly.n; ++i) poly.p[i] = Rotate(poly.p[i], pivot, cs, sn);
                // Fans out from point 0: four points give triangles 0-1-2 and 0-2-3.
                for (std::size_t i = 1; i + 1 < poly.n; ++i) ub.Tri(poly.p.data(), poly.uv.data(), c.color, 0, int(i), int(i + 1));
            }
        } else {
            if (c.text.empty() || !font.Loaded()) continue;
            tex = font.Atlas();
            // Works because c refers to the element inside commands_, not to a copy.
            const std::size_t index = static_cast<std::size_t>(&c - commands_.data());
            if (textLayouts_.size() <= index) textLayouts_.resize(index + 1);
            TextLayout& cached = textLayouts_[index];
            // Colour, clip and rotation are not compared because they are applied after layout. A
            // new slot holds empty text, which cannot match here since empty commands were
            // skipped, so it is laid out.
            if (cached.text != c.text || cached.fontSize != c.fontSize || cached.bold != c.bold || !(cached.rect == c.rect) ||
                cached.align != c.align) {
                cached.glyphs.clear();
                font.Layout(c.text, c.fontSize, c.bold, c.rect, c.align, cached.glyphs);
                cached.text = c.text;
                cached.fontSize = c.fontSize;
                cached.bold = c.bold;
                cached.rect = c.rect;
                cached.align = c.align;
            }
            for (auto& g : cached.glyphs) {
                Vec2 p[4] = {{g.x0, g.y0}, {g.x1, g.y0}, {g.x1, g.y1}, {g.x0, g.y1}};
                Vec2 uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
                // Turns the local corners only; the cached glyphs stay upright for the next frame.
                if (rotated)
                    for (auto& q : p) q = Rotate(q, pivot, cs, sn);
                ub.Tri(p, uv, c.color, 0, 1, 2);
                ub.Tri(p, uv, c.color, 0, 2, 3);
            }
        }
        ub.Batch(tex, c.clipped, c.clip, first);
    }
}

void RenderSystem::EndOfFrame() {
    BuildFrame(frame_);
    backend_->RenderFrame(frame_);
    // Read before Present: the back buffer is undefined after a swap.
    if (keepPixels_ || !screenshotPath_.empty()) {
        // A zero size marks the pixels as unavailable for the screenshot code and LastPixels().
        if (!backend_->ReadPixels(pixW_, pixH_, pixels_)) pixW_ = pixH_ = 0;
    }
    if (!screenshotPath_.empty()) {
        if (pixW_ > 0) {
            screenshotOk_ = WritePng(screenshotPath_, pixW_, pixH_, pixels_);
        } else {
            Log::Error("Screenshot: the " + std::string(backend_->Name()) + " back end has no pixels to save");
            screenshotOk_ = false;
        }
        // Cleared on failure too, so a request is tried once and not repeated every frame.
        screenshotPath_.clear();
    }
    backend_->Present();
}

bool RenderSystem::LastPixels(int& w, int& h, const std::vector<std::uint8_t>*& rgba) const {
    w = pixW_;
    h = pixH_;
    // Points at the member buffer, whose contents change with the next read-back.
    rgba = &pixels_;
    return pixW_ > 0 && pixH_ > 0;
}

bool RenderSystem::WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& px) {
    // Widening w first makes the product a size_t calculation, so large images do not overflow
    // int. A 64 x 64 image needs 16384 bytes.
    if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * h * 4) {
        Log::Error("Screenshot: no image to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    Log::Info("Screenshot saved to " + path);
    return true;
}

namespace {
// A render system clears this when it goes; one that was never destroyed must not be drawn into.
void ResetCurrent() { g_current = nullptr; }
const RunState::Registrar kRunStateReset{"current render system", &ResetCurrent};
}  // namespace

}  // namespace engine::render
