#pragma once
// What one frame hands to a render back end: the views of the 3D scene with
// their draw items and effect geometry, and the 2D pass already turned into
// textured triangles (pixels, top-left origin). Pointers stay valid until the
// back end returns from RenderFrame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine::render {
class Mesh;
class Material;
class MaterialPropertyBlock;
enum class CameraClear : std::uint8_t;
}

namespace engine::render {

struct DrawItem {
    const Mesh* mesh = nullptr;
    std::uint32_t firstIndex = 0, indexCount = 0;
    Mat4 model{1.f};
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;  // may be null
    int layer = 0;
    bool castShadows = true;
    bool lit = true;          // the light reaches this layer
    float viewDepth = 0;      // distance along the view, for sorting blended items
};

struct EffectVertex {
    Vec3 position{0.f};
    Vec2 uv{0, 0};
    Color color;
};

/// A run of triangles (three vertices each) drawn with one texture.
struct Batch {
    TextureId texture = 0;       // 0: plain white
    std::uint32_t firstVertex = 0, vertexCount = 0;
    bool clipped = false;
    PixelRect clip;
};

struct LightData {
    bool present = false;
    Vec3 direction{0.3f, -1.f, 0.4f};  // the way the light travels
    Color color = Color::White();
    float intensity = 1.f;
};

struct SceneView {
    Mat4 view{1.f}, projection{1.f};
    Vec3 eye{0.f};
    PixelRect viewport;         // window pixels, top-left origin
    bool clearColor = true;     // clear to clearColour (or the sky when given)
    bool clearDepth = true;
    Color clearColour = Color::Black();
    const Material* sky = nullptr;
    LightData light;
    Color ambient{0.4f, 0.4f, 0.45f, 1.f};
    bool shadows = true;
    float shadowPlaneY = 0.f;
    Color shadowColor{0.f, 0.f, 0.f, 0.3f};
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;  // sorted back to front
    std::vector<EffectVertex> effectVertices;
    std::vector<Batch> effectBatches;   // particles, trails, lines, 3D text (blended)
};

struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color;
};

/// One step of the 2D pass, in order: a run of batches, or a 3D model view.
struct UiStep {
    bool model = false;
    std::uint32_t firstBatch = 0, batchCount = 0;
    int modelView = -1;  // index into FrameData::modelViews
};

struct FrameData {
    int width = 0, height = 0;
    std::uint64_t frame = 0;
    std::vector<SceneView> views;       // in camera depth order
    std::vector<SceneView> modelViews;  // 3D objects drawn inside the 2D pass
    std::vector<UiVertex> uiVertices;
    std::vector<Batch> uiBatches;
    std::vector<UiStep> uiSteps;

    std::size_t DrawItemCount() const {
        std::size_t n = 0;
        for (auto& v : views) n += v.opaque.size() + v.transparent.size();
        for (auto& v : modelViews) n += v.opaque.size() + v.transparent.size();
        return n;
    }
};

}  // namespace engine::render
