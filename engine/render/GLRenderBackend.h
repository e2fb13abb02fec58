#pragma once
// The OpenGL 3.3 core back end: lit forward shading with one directional
// light, planar shadows on the shadow plane (each pixel darkened once), a
// gradient sky, blended effects and the 2D pass. Needs a current context
// (the Window's).
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine::render {

class Window;

class GLRenderBackend final : public IRenderBackend {
public:
    /// `window` is swapped by Present(); it must outlive the back end.
    explicit GLRenderBackend(Window* window);
    ~GLRenderBackend() override;
    /// Shaders compiled and ready; false (logged) when the context cannot run them.
    bool Ok() const;
    const char* Name() const override { return "gl"; }
    void RenderFrame(const FrameData& frame) override;
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    void Present() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Window* window_;
};

}  // namespace engine::render
