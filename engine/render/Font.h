#pragma once
// The shipped font (DejaVu Sans, regular and bold) baked into one atlas at
// start-up. Sizes are em sizes in pixels; glyphs cover Latin-1, anything else
// shows as '?'. Works without a GPU, so headless layout matches the window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Draw2D.h"

namespace engine::render {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down
    float u0, v0, u1, v1;
};

class Font {
public:
    /// The process-wide font, loaded on first use from content/fonts. Never null;
    /// when the files cannot be read it is empty (logged), measures by estimate and draws nothing.
    static const Font& Default();
    /// Loads from explicit files (tests); empty on failure.
    static std::unique_ptr<Font> Load(const std::string& regularTtf, const std::string& boldTtf);
    ~Font();

    bool Loaded() const { return atlas_ != 0; }
    TextureId Atlas() const { return atlas_; }
    /// Width of the widest line.
    float Measure(std::string_view text, float size, bool bold) const;
    float LineHeight(float size) const;
    float Ascent(float size) const;
    /// Glyph quads of `text` placed in `rect` by `align` (lines split at '\n').
    void Layout(std::string_view text, float size, bool bold, const PixelRect& rect, TextAlign align,
                std::vector<GlyphQuad>& out) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TextureId atlas_ = 0;
};

/// Decodes UTF-8, one code point at a time; bad bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine::render
