/*
 * Loads a regular and a bold face, measures text with their advance widths and lays text out as
 * quads into a glyph atlas. Loading keeps the font bytes and metrics but no image; the first call
 * that needs the atlas bakes it from those bytes. Both the metrics and the baked glyphs are kept
 * at one base size, and each call scales them to the size requested. A font whose loading failed
 * has no Impl, and measuring then falls back on fixed ratios while layout yields nothing.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>


#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/FontFile.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {
constexpr float kBase = 48.f;  // em size the atlas is baked at
constexpr int kFirst = 32, kCount = 224;  // Latin-1 printable range
constexpr std::size_t kMaxFontBytes = 32u << 20;

// Reads and checks one face; empty with a logged reason when it cannot be used.
std::vector<unsigned char> ReadFace(const std::string& path) {
    std::vector<unsigned char> data;
    std::string why;
    // The check runs only on a file that was read, and `why` carries the reason of whichever step
    // failed. Empty data is how Load recognises an unusable face.
    if (!ReadWholeFile(path, kMaxFontBytes, data, why) || !CheckTrueTypeFont(data, kFirst, kCount, why)) {
        Log::Error("Font: '" + path + "' cannot be used: " + why);
        data.clear();
    }
    return data;
}
}  // namespace

// Index 0 is regular and 1 is bold in every array. Load fills the bytes, advances and vertical
// metrics; `chars`, `w` and `h` stay zero until Bake, which is why the bytes are kept.
struct Font::Impl {
    std::vector<unsigned char> data[2];  // regular, bold (the same bytes when one face stands in for the other)
    float advance[2][kCount] = {};      // at kBase
    stbtt_packedchar chars[2][kCount] = {};
    float ascent = 0, descent = 0, lineGap = 0;  // at kBase
    int w = 0, h = 0;
};

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits. For C3 A9, C3 & 1F is 3, and adding the six bits 29
        // gives E9, which is é.
        char32_t cp = len == 1 ? c : (c & (0x7F >> len));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping just one byte lets decoding pick up again at a valid character right after
            // a broken sequence.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::unique_ptr<Font> Font::Load(const std::string& regular, const std::string& bold) {
    // The result is never null. `impl_` is set only at the very end, so each early return hands
    // back an empty font.
    std::unique_ptr<Font> font(new Font());
    auto impl = std::make_unique<Impl>();
    impl->data[0] = ReadFace(regular);
    impl->data[1] = ReadFace(bold);
    if (impl->data[0].empty() && impl->data[1].empty()) {
        Log::Error("Font: no usable face; text will not be drawn");
        return font;
    }
    if (impl->data[0].empty() || impl->data[1].empty()) {
        // `good` is the index of the usable face: if regular is missing it is 1, and slot 0
        // receives the bold bytes.
        const int good = impl->data[0].empty() ? 1 : 0;
        Log::Warning("Font: drawing both faces with '" + (good ? bold : regular) + "'");
        impl->data[1 - good] = impl->data[good];
    }
    // Metrics only: measuring needs no atlas, so a run that draws no text never bakes one.
    for (int f = 0; f < 2; ++f) {
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, impl->data[f].data(), 0)) {
            Log::Error("Font: '" + (f ? bold : regular) + "' is not a TrueType font; text will not be drawn");
            return font;
        }
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBase);
        // Vertical metrics come from the regular face alone, so switching to bold does not move
        // lines.
        if (f == 0) {
            int a, d, g;
            stbtt_GetFontVMetrics(&info, &a, &d, &g);
            impl->ascent = a * scale;
            impl->descent = d * scale;
            impl->lineGap = g * scale;
        }
        for (int i = 0; i < kCount; ++i) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, kFirst + i, &adv, &lsb);
            impl->advance[f][i] = adv * scale;
        }
    }
    font->impl_ = std::move(impl);
    return font;
}

bool Font::Loaded() const { return impl_ != nullptr && !bakeFailed_; }

TextureId Font::Atlas() const {
    // A failed bake is remembered, so it is not repeated on every draw.
    if (!atlas_ && impl_ && !bakeFailed_) Bake();
    return atlas_;
}

bool Font::Bake() const {
    // The larger atlas is tried only when the glyphs do not fit the smaller one.
    for (int size : {1024, 2048}) {
        std::vector<unsigned char> alpha(static_cast<std::size_t>(size) * size);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, alpha.data(), size, size, 0, 1, nullptr)) break;
        bool ok = true;
        // Both faces share the atlas. STBTT_POINT_SIZE makes the size an em size, matching the
        // scale used for the advances in Load, so measured and drawn widths agree.
        for (int f = 0; f < 2 && ok; ++f)
            ok = stbtt_PackFontRange(&pc, impl_->data[f].data(), 0, STBTT_POINT_SIZE(kBase), kFirst, kCount, impl_->chars[f]) != 0;
        // Must run before `ok` is tested, since it frees the packer's memory on failure too.
        stbtt_PackEnd(&pc);
        if (!ok) continue;
        std::vector<std::uint8_t> rgba(alpha.size() * 4);
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            // Texels are white with the glyph's coverage in alpha, which leaves the text colour to
            // the vertices.
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = alpha[i];
        }
        impl_->w = impl_->h = size;
        // The address in the name keeps the atlases of fonts that exist together apart.
        atlas_ = Textures::Create("__font_atlas_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)), size, size,
                                  std::move(rgba));
        return true;
    }
    Log::Error("Font: glyphs do not fit the atlas; text will not be drawn");
    // Loaded now reports false, though Measure still uses the real advances.
    bakeFailed_ = true;
    return false;
}

const Font& Font::Default() {
    static std::unique_ptr<Font> f = [] {
        std::string root = Resources::ContentRoot();
        return Load(root + "/fonts/DejaVuSans.ttf", root + "/fonts/DejaVuSans-Bold.ttf");
    }();
    return *f;
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

namespace {
int GlyphIndex(char32_t cp) {
    // The result is a valid index for the glyph arrays whatever the input: é (E9) gives 201, and a
    // character outside the range gives 31, the slot of '?'.
    if (cp >= static_cast<char32_t>(kFirst) && cp < static_cast<char32_t>(kFirst + kCount)) return static_cast<int>(cp) - kFirst;
    return '?' - kFirst;
}
}  // namespace

float Font::LineHeight(float size) const {
    if (!impl_) return size * 1.17f;
    // Descent is negative below the baseline, so subtracting it adds height. Ascent 44, descent
    // -12 and no gap make 56 at size 48, or 28 at size 24.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * size / kBase;
}
float Font::Ascent(float size) const { return impl_ ? impl_->ascent * size / kBase : size * 0.93f; }

float Font::Measure(std::string_view text, float size, bool bold) const {
    if (!(size > 0)) return 0;
    const float s = size / kBase;
    float best = 0, line = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp == U'\n') {
            best = std::max(best, line);
            line = 0;
            continue;
        }
        if (cp == U'\r') continue;
        line += impl_ ? impl_->advance[bold ? 1 : 0][GlyphIndex(cp)] * s : size * 0.55f;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(best, line);
}

void Font::Layout(std::string_view text, float size, bool bold, const PixelRect& rect, TextAlign align,
                  std::vector<GlyphQuad>& out) const {
    // Asking for the atlas here bakes it before `chars`, `w` and `h` are read; unbaked, the
    // divisions by `w` and `h` would be by zero.
    if (!impl_ || !(size > 0) || !Atlas()) return;
    const float s = size / kBase;
    // Starting with one line keeps `back()` valid. A trailing newline adds an empty line that
    // counts towards the height.
    std::vector<std::u32string> lines(1);
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp == U'\n') lines.emplace_back();
        else if (cp != U'\r') lines.back().push_back(cp);
    }
    const float lh = LineHeight(size);
    const float total = lh * lines.size();
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;  // 0 top, 1 middle, 2 bottom
    // Text taller than the rectangle is not clipped: in the middle row it spills equally over both
    // edges, so height 0 and a 100-pixel block start at -50.
    float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - total) * 0.5f : rect.y + rect.h - total;
    const auto& chars = impl_->chars[bold ? 1 : 0];
    const float iw = 1.f / impl_->w, ih = 1.f / impl_->h;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float width = 0;
        // The full width has to be known before the first glyph of a centred or right-aligned line
        // can be placed.
        for (char32_t cp : lines[li]) width += impl_->advance[bold ? 1 : 0][GlyphIndex(cp)] * s;
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - width) * 0.5f : rect.x + rect.w - width;
        float baseline = top + li * lh + Ascent(size);
        for (char32_t cp : lines[li]) {
            const auto& c = chars[GlyphIndex(cp)];
            // Glyphs without an image, such as the space, get no quad but still move `x` forward.
            if (c.x1 > c.x0 && c.y1 > c.y0)
                out.push_back({x + c.xoff * s, baseline + c.yoff * s, x + c.xoff2 * s, baseline + c.yoff2 * s,
                               c.x0 * iw, c.y0 * ih, c.x1 * iw, c.y1 * ih});
            x += c.xadvance * s;
        }
    }
}

}  // namespace engine::render
