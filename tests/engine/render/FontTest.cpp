// The font under damaged files (every start used to read them unchecked) and
// the atlas baked only once text is drawn.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Core.h"
#include "engine/render/FontFile.h"
#include "engine/render/Render.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

namespace {

std::string Regular() { return Resources::ContentRoot() + "/fonts/DejaVuSans.ttf"; }
std::string Bold() { return Resources::ContentRoot() + "/fonts/DejaVuSans-Bold.ttf"; }

// A file that can't be opened gives an empty vector rather than an error, which is why SetUp
// checks the size.
std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
void Write(const std::string& path, const std::vector<unsigned char>& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Font files store numbers high byte first, so the bytes 00 01 00 00 read as 65536. Widening
// before the shift keeps a top byte of 0x80 or more out of the sign bit of an int. There is no
// bounds check: the caller must pass an offset inside the data.
std::uint32_t U32(const std::vector<unsigned char>& d, std::size_t o) {
    return std::uint32_t{d[o]} << 24 | std::uint32_t{d[o + 1]} << 16 | std::uint32_t{d[o + 2]} << 8 | d[o + 3];
}
std::uint16_t U16(const std::vector<unsigned char>& d, std::size_t o) { return static_cast<std::uint16_t>(d[o] << 8 | d[o + 1]); }
void Put16(std::vector<unsigned char>& d, std::size_t o, std::uint16_t v) {
    d[o] = static_cast<unsigned char>(v >> 8);
    d[o + 1] = static_cast<unsigned char>(v);
}
// Offset and length of a table of an intact font.
std::pair<std::size_t, std::size_t> TableOf(const std::vector<unsigned char>& d, const char* tag) {
    for (std::size_t i = 0, n = U16(d, 4); i < n; ++i) {
        // The table count sits at offset 4 and the directory starts at 12 with 16 bytes per
        // record: the tag, a checksum, the offset at +8 and the length at +12. The third record
        // thus starts at 44.
        std::size_t rec = 12 + 16 * i;
        if (std::equal(tag, tag + 4, d.begin() + static_cast<std::ptrdiff_t>(rec))) return {U32(d, rec + 8), U32(d, rec + 12)};
    }
    return {0, 0};
}
// Where the outline of `cp` starts in an intact font.
std::size_t GlyphStart(const std::vector<unsigned char>& d, int cp) {
    stbtt_fontinfo info;
    EXPECT_TRUE(stbtt_InitFont(&info, d.data(), 0));
    const int glyph = stbtt_FindGlyphIndex(&info, cp);
    auto [head, headLen] = TableOf(d, "head");
    auto [loca, locaLen] = TableOf(d, "loca");
    auto [glyf, glyfLen] = TableOf(d, "glyf");
    // The field at head + 50 tells the width of the loca entries. Long entries hold the byte
    // offset itself; short ones hold half of it, so a stored 300 means 600 bytes into glyf.
    return U16(d, head + 50) ? glyf + U32(d, loca + 4 * glyph) : glyf + 2u * U16(d, loca + 2 * glyph);
}

class FontTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = testsupport::UniqueTempDir("font");
        good = Bytes(Regular());
        // Stops early if the shipped font was not found, and makes sure the cuts at 1000 and 5000
        // bytes really shorten it.
        ASSERT_GT(good.size(), 100000u);
    }
    std::string Put(const std::string& name, const std::vector<unsigned char>& data) {
        std::string p = dir + "/" + name;
        Write(p, data);
        return p;
    }
    // Whatever the file holds, loading and drawing neither crashes nor hangs.
    std::unique_ptr<Font> LoadAndDraw(const std::string& regular, const std::string& bold) {
        auto font = Font::Load(regular, bold);
        EXPECT_NE(font, nullptr);
        if (!font) return font;
        std::vector<GlyphQuad> quads;
        // The escaped bytes are UTF-8 for 'Ä' and 'é', so the layout also asks for glyphs outside
        // ASCII, among them the one damaged in the composite case.
        font->Layout("Brickhatch 123 \xC3\x84\xC3\xA9", 32, false, {0, 0, 500, 100}, TextAlign::Center, quads);
        font->Layout("Bold", 32, true, {0, 0, 500, 100}, TextAlign::Center, quads);
        // Glyphs must come out exactly when a face was loaded, while Measure has to give a
        // positive width in both cases.
        EXPECT_EQ(font->Loaded(), !quads.empty());
        EXPECT_GT(font->Measure("Level 12", 32, false), 0.f);
        return font;
    }
    std::string dir;
    std::vector<unsigned char> good;
};

// A damaged regular face: the bold face draws both, and the log names the file.
struct DamageCase {
    const char* name;
    std::function<std::vector<unsigned char>(const std::vector<unsigned char>&)> damage;
    // GoogleTest finds this through the argument type and prints the case name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class FontDamageTest : public FontTest, public ::testing::WithParamInterface<DamageCase> {};

// n must not exceed d.size(), or the end iterator would lie past the data.
std::vector<unsigned char> Truncated(const std::vector<unsigned char>& d, std::size_t n) { return {d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n)}; }
// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::vector<unsigned char> Random(std::size_t n, unsigned seed, bool sfntHeader) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> out(n);
    for (auto& b : out) b = static_cast<unsigned char>(rng());
    // 00 01 00 00 is the version that opens a TrueType file, so this noise can't be turned away on
    // its first four bytes alone.
    if (sfntHeader) out[0] = 0, out[1] = 1, out[2] = 0, out[3] = 0;
    return out;
}

TEST_P(FontDamageTest, TheOtherFaceStandsInAndTheFileIsNamed) {
    const std::string bad = Put("DejaVuSans.ttf", GetParam().damage(good));
    auto font = LoadAndDraw(bad, Bold());
    ASSERT_TRUE(font->Loaded());
    EXPECT_TRUE(log.Contains("'" + bad + "' cannot be used"));
    EXPECT_TRUE(log.Contains("drawing both faces with '" + Bold() + "'"));
    auto boldOnly = Font::Load(Bold(), Bold());
    // The width is asked for in the regular style, yet must equal that of a font built from the
    // bold file alone, which shows that the bold face really stands in.
    EXPECT_FLOAT_EQ(font->Measure("Level 12", 32, false), boldOnly->Measure("Level 12", 32, false));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontDamageTest,
    ::testing::Values(
        DamageCase{"empty", [](const auto&) { return std::vector<unsigned char>{}; }},
        DamageCase{"header_only", [](const auto& d) { return Truncated(d, 12); }},
        DamageCase{"cut_in_the_directory", [](const auto& d) { return Truncated(d, 100); }},
        DamageCase{"cut_at_1k", [](const auto& d) { return Truncated(d, 1000); }},
        DamageCase{"cut_in_half", [](const auto& d) { return Truncated(d, d.size() / 2); }},
        DamageCase{"cut_inside_the_outlines",
                   [](const auto& d) {
                       auto [glyf, len] = TableOf(d, "glyf");
                       // The directory at the front survives and still promises the full outline
                       // table, of which just the first quarter is left.
                       return Truncated(d, glyf + len / 4);
                   }},
        DamageCase{"random_bytes", [](const auto&) { return Random(65536, 7, false); }},
        DamageCase{"random_after_a_font_header", [](const auto&) { return Random(65536, 8, true); }},
        DamageCase{"composite_glyph_that_contains_itself",
                   [](const auto& d) {
                       auto out = d;
                       const std::size_t g = GlyphStart(d, 0xC4);  // 'Ä' is built from 'A' and the diaeresis
                       // A negative contour count marks a glyph assembled from other glyphs; the
                       // edit below makes sense for that layout alone.
                       EXPECT_LT(static_cast<std::int16_t>(U16(d, g)), 0) << "expected a composite glyph";
                       stbtt_fontinfo info;
                       stbtt_InitFont(&info, d.data(), 0);
                       // The glyph header takes 10 bytes and the first component's flags 2, so its
                       // glyph index lies at +12. Pointing it back at 'Ä' makes a reader that
                       // follows components without a limit recurse forever.
                       Put16(out, g + 12, static_cast<std::uint16_t>(stbtt_FindGlyphIndex(&info, 0xC4)));
                       return out;
                   }},
        DamageCase{"loca_points_past_the_end",
                   [](const auto& d) {
                       auto out = d;
                       stbtt_fontinfo info;
                       stbtt_InitFont(&info, d.data(), 0);
                       const int glyph = stbtt_FindGlyphIndex(&info, 'A');
                       auto [head, headLen] = TableOf(d, "head");
                       auto [loca, len] = TableOf(d, "loca");
                       const std::size_t entry = U16(d, head + 50) ? 4 : 2;
                       // Two neighbouring entries are overwritten because a glyph's end is the
                       // start of the next one: with 4-byte entries, 8 bytes turn to 0xFF.
                       for (std::size_t i = 0; i < 2 * entry; ++i) out[loca + entry * glyph + i] = 0xFF;
                       return out;
                   }},
        DamageCase{"contour_count_past_the_glyph", [](const auto& d) {
                       auto out = d;
                       // The first two bytes of a glyph hold its contour count. 0x7FFF is the
                       // largest positive value, so the glyph still reads as a simple one but
                       // claims 32767 contours.
                       Put16(out, GlyphStart(d, 'B'), 0x7FFF);
                       return out;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontTest, AFolderInTheFontsPlaceIsRefusedNotThrown) {
    const std::string folder = dir + "/DejaVuSans.ttf";
    fs::create_directories(folder);
    auto font = LoadAndDraw(folder, Bold());
    EXPECT_TRUE(font->Loaded());
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(FontTest, WithNeitherFaceTextIsMeasuredByEstimateAndNotDrawn) {
    auto font = LoadAndDraw(dir + "/missing.ttf", Put("bold.ttf", Truncated(good, 5000)));
    EXPECT_FALSE(font->Loaded());
    EXPECT_EQ(font->Atlas(), 0u);
    EXPECT_TRUE(log.Contains("no usable face"));
}

// Bytes damaged at random inside each table the rasteriser reads: each file is
// either refused or drawn, never a crash (run it under the sanitizer build).
TEST_F(FontTest, RandomDamageInsideEachTableIsRefusedOrDrawnSafely) {
    std::mt19937 rng(1234);
    int refused = 0, drawn = 0;
    for (const char* tag : {"cmap", "loca", "glyf", "hmtx", "hhea", "head", "maxp"}) {
        auto [off, len] = TableOf(good, tag);
        ASSERT_GT(len, 0u) << tag;
        for (int round = 0; round < 12; ++round) {
            auto bad = good;
            // Every offset stays inside the chosen table, so the directory remains intact and the
            // damage reaches the code that reads that table. Positions may repeat, so up to six
            // bytes change.
            for (int k = 0; k < 6; ++k) bad[off + rng() % len] = static_cast<unsigned char>(rng());
            std::string why;
            // Asking the check directly sorts the files: a refused one is just counted, an
            // accepted one has to survive real layout below.
            if (!CheckTrueTypeFont(bad, 32, 224, why)) {
                ++refused;
                continue;
            }
            ++drawn;
            auto font = LoadAndDraw(Put(std::string(tag) + ".ttf", bad), Bold());
            EXPECT_TRUE(font->Loaded()) << tag << " round " << round;
        }
    }
    EXPECT_GT(refused + drawn, 0);
}

TEST_F(FontTest, TheShippedFacesPassTheCheck) {
    for (const std::string& path : {Regular(), Bold()}) {
        std::string why;
        // Uses the same arguments as the random damage test, so a check that grew too strict would
        // show up here on intact files.
        EXPECT_TRUE(CheckTrueTypeFont(Bytes(path), 32, 224, why)) << path << ": " << why;
    }
}

// The atlas is baked on the first text drawn, never by a headless run without text.
TEST_F(FontTest, AHeadlessRunThatDrawsNoTextNeverBakesTheAtlas) {
    // The font is process-wide; CTest runs each case in a process of its own.
    if (Font::Default().AtlasBuilt()) GTEST_SKIP() << "an earlier test in this process drew text";
    Screen::SetSize(540, 960);
    RenderSystem rs(nullptr);
    engine->AddSystem(&rs);
    GameObject::Create("Camera")->AddComponent<Camera>();
    DrawCmd2D quad;
    quad.rect = {10, 10, 100, 100};
    rs.Submit2D({quad});
    Frames(10, 1.f / 60.f);
    // Measuring must work without the atlas, so a layout that asks for text widths does not bake
    // it.
    EXPECT_GT(rs.MeasureText("Level 12", 32, false), 0.f);
    EXPECT_FALSE(Font::Default().AtlasBuilt());

    DrawCmd2D text;
    text.kind = DrawCmd2D::Kind::Text;
    text.text = "Level 12";
    text.fontSize = 32;
    text.rect = {0, 0, 300, 60};
    rs.Submit2D({text});
    Frames(1, 1.f / 60.f);
    EXPECT_TRUE(Font::Default().AtlasBuilt());
    // The system is a local while the engine belongs to the fixture and outlives it, so it has to
    // be taken out before it goes out of scope.
    engine->RemoveSystem(&rs);
}

}  // namespace
