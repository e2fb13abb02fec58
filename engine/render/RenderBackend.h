#pragma once
// What draws a frame. The GL back end draws into the window; the null back
// end draws nothing and counts, so the whole game runs headless.
#include <cstdint>
#include <vector>

#include "engine/render/RenderQueue.h"

namespace engine::render {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual const char* Name() const = 0;
    virtual void RenderFrame(const FrameData& frame) = 0;
    /// The frame just rendered as RGBA rows, top row first; false when there are no pixels.
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
    /// Shows the frame (swaps the window's buffers).
    virtual void Present() {}
};

class NullRenderBackend final : public IRenderBackend {
public:
    struct Stats {
        std::uint64_t frames = 0;
        std::size_t drawItems = 0, triangles = 0, views = 0, modelViews = 0;
        std::size_t effectVertices = 0, uiVertices = 0, uiBatches = 0;
    };
    const char* Name() const override { return "null"; }
    void RenderFrame(const FrameData& frame) override;
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    /// Counts of the last frame (frames counts them all).
    const Stats& LastStats() const { return stats_; }

private:
    Stats stats_;
};

}  // namespace engine::render
