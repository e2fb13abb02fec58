#pragma once
// The frame's presentation: in the Render phase it moves the real cameras
// from the virtual-camera rig; at the end of the frame it gathers every view
// of the scene, turns the UI's 2D commands into triangles and hands it all to
// the back end. The 2D list is the latest one submitted and stays until the
// next submission, so the UI may submit at any time up to the end of a frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class RenderSystem final : public EngineSystem, public IDraw2DSink {
public:
    /// Without a back end it uses the null one.
    explicit RenderSystem(std::unique_ptr<IRenderBackend> backend = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The render system alive now (the last one created); nullptr when none.
    static RenderSystem* Current();

    IRenderBackend& Backend() { return *backend_; }

    // IDraw2DSink
    void Submit2D(const std::vector<DrawCmd2D>& commands) override;
    float MeasureText(const std::string& text, float fontSize, bool bold) const override;
    const std::vector<DrawCmd2D>& Submitted2D() const { return commands_; }

    void Render() override;
    void EndOfFrame() override;

    /// Builds what the back end would draw now (the frame end does this).
    void BuildFrame(FrameData& out) const;
    const FrameData& LastFrame() const { return frame_; }

    /// Writes the next rendered frame as a PNG at the end of that frame (the result is logged).
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    bool ScreenshotPending() const { return !screenshotPath_.empty(); }
    /// Result of the last screenshot written (false before any).
    bool LastScreenshotOk() const { return screenshotOk_; }
    /// Keeps each rendered frame's pixels for LastPixels() (tests).
    void SetKeepPixels(bool keep) { keepPixels_ = keep; }
    bool LastPixels(int& width, int& height, const std::vector<std::uint8_t>*& rgba) const;
    /// Writes RGBA pixels (top row first) as a PNG; false (logged) on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

private:
    std::unique_ptr<IRenderBackend> backend_;
    std::vector<DrawCmd2D> commands_;
    FrameData frame_;
    std::string screenshotPath_;
    bool screenshotOk_ = false;
    bool keepPixels_ = false;
    int pixW_ = 0, pixH_ = 0;
    std::vector<std::uint8_t> pixels_;
    // Each 2D text command's glyphs from the last frame, by position in the list:
    // a label that did not change is not laid out again.
    struct TextLayout {
        std::string text;
        float fontSize = 0;
        bool bold = false;
        PixelRect rect;
        TextAlign align{};
        std::vector<GlyphQuad> glyphs;
    };
    mutable std::vector<TextLayout> textLayouts_;
};

}  // namespace engine::render
