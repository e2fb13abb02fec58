/*
 * Tallies the frame it is handed instead of drawing it, so a headless run can still check how much
 * would have been drawn.
 */
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

void NullRenderBackend::RenderFrame(const FrameData& f) {
    // Starts from zero, so only the frame count carries over from the previous call.
    Stats s;
    s.frames = stats_.frames + 1;
    auto count = [&](const std::vector<SceneView>& views) {
        for (auto& v : views) {
            for (auto* list : {&v.opaque, &v.transparent})
                for (auto& d : *list) {
                    ++s.drawItems;
                    s.triangles += d.indexCount / 3;
                }
            s.effectVertices += v.effectVertices.size();
        }
    };
    count(f.views);
    count(f.modelViews);
    s.views = f.views.size();
    s.modelViews = f.modelViews.size();
    s.uiVertices = f.uiVertices.size();
    s.uiBatches = f.uiBatches.size();
    stats_ = s;
}

}  // namespace engine::render
