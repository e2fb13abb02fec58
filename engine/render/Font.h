#pragma once
// The shipped font (DejaVu Sans, regular and bold), baked into one atlas the
// first time text is drawn. Sizes are em sizes in pixels; glyphs cover Latin-1, anything else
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
    /// when the files cannot be used it is empty (logged), measures by estimate and draws nothing.
    static const Font& Default();
    /// Loads from explicit files (tests). Each file is checked before use; a
    /// damaged face is replaced by the other one, and with neither the font is empty (logged).
    static std::unique_ptr<Font> Load(const std::string& regularTtf, const std::string& boldTtf);
    ~Font();

    /// The faces are usable: measuring is exact and text can be drawn.
    bool Loaded() const;
    /// The glyph atlas, baked on first use (a run that draws no text never bakes it); 0 when it cannot be.
    TextureId Atlas() const;
    bool AtlasBuilt() const { return atlas_ != 0; }
    /// Width of the widest line.
    float Measure(std::string_view text, float size, bool bold) const;
    float LineHeight(float size) const;
    float Ascent(float size) const;
    /// Glyph quads of `text` placed in `rect` by `align` (lines split at '\n'). Bakes the atlas.
    void Layout(std::string_view text, float size, bool bold, const PixelRect& rect, TextAlign align,
                std::vector<GlyphQuad>& out) const;

private:
    Font() = default;
    bool Bake() const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable TextureId atlas_ = 0;
    mutable bool bakeFailed_ = false;
};

/// Decodes UTF-8, one code point at a time; bad bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine::render
