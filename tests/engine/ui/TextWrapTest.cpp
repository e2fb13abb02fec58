// Word wrapping of texts: where lines break, what happens to spaces, words
// too long for a line, colour runs cut by a break, and how the block of
// lines is placed in its rect. Headless, a character is 0.55 x the font size
// wide, so at size 20 every character is 11 units.
#include <ostream>

#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kSize = 20.f;
constexpr float kChar = 11.f;  // 0.55 x kSize

std::vector<std::string> Plain(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string s;
        for (const auto& r : line) s += r.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    float widthInChars;
    std::vector<std::string> lines;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class WrapTable : public uitest::UITest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTable, BreaksAtTheWidth) {
    const WrapCase& c = GetParam();
    auto parsed = ParseRichText(c.text, Color::White(), false, true);
    auto lines = WrapTextLines(parsed, c.widthInChars * kChar, kSize);
    EXPECT_EQ(Plain(lines), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Text, WrapTable,
    ::testing::Values(
        WrapCase{"BreaksAtTheLastSpaceThatFits", "one two three", 8, {"one two", "three"}},
        WrapCase{"ExactWidthStillFits", "abc def", 7, {"abc def"}},
        WrapCase{"OneCharTooWideBreaks", "abc def", 6, {"abc", "def"}},
        WrapCase{"RunsOfSpacesVanishAtTheBreak", "ab   cd", 3, {"ab", "cd"}},
        WrapCase{"LeadingSpacesKeptTrailingDropped", "  ab cd  ", 5, {"  ab", "cd"}},
        WrapCase{"ExplicitNewlinesKeptAndEmptyLinesToo", "ab\n\ncd ef", 5, {"ab", "", "cd ef"}},
        WrapCase{"LongWordCutBetweenCharacters", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        WrapCase{"LongWordStartsOnItsOwnLine", "hi abcdefghij", 4, {"hi", "abcd", "efgh", "ij"}},
        WrapCase{"WordsFollowTheRestOfACutWord", "abcdefgh i", 6, {"abcdef", "gh i"}},
        WrapCase{"NarrowerThanOneCharStillOnePerLine", "abc", 0.5f, {"a", "b", "c"}},
        WrapCase{"MultiByteCharactersStayWhole", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        WrapCase{"NoWidthNoWrap", "one two three", 0, {"one two three"}},
        WrapCase{"EmptyTextOneEmptyLine", "", 5, {""}}));

struct RunView {
    std::string text;
    Color color;
    bool bold;
    bool operator==(const RunView&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const RunView& r) {
        return os << '"' << r.text << "\" r=" << r.color.r << " b=" << r.bold;
    }
};
std::vector<std::vector<RunView>> Runs(const std::vector<TextLine>& lines) {
    std::vector<std::vector<RunView>> out;
    for (const auto& line : lines) {
        out.emplace_back();
        for (const auto& r : line) out.back().push_back({r.text, r.color, r.bold});
    }
    return out;
}

class TextWrapTest : public uitest::UITest {};

TEST_F(TextWrapTest, ColourAndBoldRunsCarryOverTheBreak) {
    const Color white = Color::White(), red{1, 0, 0, 1};
    auto wrap = [](const char* text, float chars) {
        return Runs(WrapTextLines(ParseRichText(text, Color::White(), false, true), chars * kChar, kSize));
    };
    // A red phrase broken between its words: both halves stay red.
    EXPECT_EQ(wrap("say <color=#FF0000>red words</color> now", 9),
              (std::vector<std::vector<RunView>>{{{"say ", white, false}, {"red", red, false}},
                                                 {{"words", red, false}, {" now", white, false}}}));
    // One word made of three runs, cut inside the red run.
    EXPECT_EQ(wrap("ab<color=#FF0000>cd</color>ef", 3),
              (std::vector<std::vector<RunView>>{{{"ab", white, false}, {"c", red, false}},
                                                 {{"d", red, false}, {"ef", white, false}}}));
    EXPECT_EQ(wrap("<b>bold text</b>", 4),
              (std::vector<std::vector<RunView>>{{{"bold", white, true}}, {{"text", white, true}}}));
}

// A text 110 wide (10 characters) and 200 high, centred on the 1000 x 2000
// window with scale 1: window x 445..555, y 900..1100.
Text* WrappedText(Transform* parent, const std::string& s) {
    Text* t = CreateText(parent, "T", s, kSize, {110, 200});
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    return t;
}

TEST_F(TextWrapTest, DrawsOneCommandPerLineAndPlainTextAsBefore) {
    Canvas* c = CreateCanvas("C", 0);
    Text* t = WrappedText(&c->GetTransform(), "aaa bb cccc");
    auto cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "aaa bb");
    EXPECT_EQ(cmds[1].text, "cccc");
    EXPECT_FLOAT_EQ(cmds[0].rect.h, 24.f);  // 1.2 x the font size
    EXPECT_FLOAT_EQ(cmds[0].fontSize, kSize);

    // A wrapped text that fits in one line is drawn like any one-line text.
    t->SetText("short");
    cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].rect, (render::PixelRect{445, 900, 110, 200}));
    EXPECT_EQ(cmds[0].align, render::TextAlign::Center);

    // Without wrapping a long text stays one command, running past its rect.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->SetText("aaa bb cccc dd");
    cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].text, "aaa bb cccc dd");
}

struct AlignCase {
    const char* name;
    render::TextAlign align;
    float lineSpacing;
    float firstY, secondY;  // window y of each line's top
    float firstX, secondX;  // window x of each line's left ("aaa bb" is 66 wide, "cccc" 44)
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class WrapAlignment : public uitest::UITest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(WrapAlignment, PlacesTheBlockOfLines) {
    const AlignCase& c = GetParam();
    Canvas* canvas = CreateCanvas("C", 0);
    Text* t = WrappedText(&canvas->GetTransform(), "aaa bb cccc");
    t->alignment = c.align;
    t->lineSpacing = c.lineSpacing;
    auto cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].rect.y, c.firstY);
    EXPECT_FLOAT_EQ(cmds[1].rect.y, c.secondY);
    EXPECT_FLOAT_EQ(cmds[0].rect.x, c.firstX);
    EXPECT_FLOAT_EQ(cmds[1].rect.x, c.secondX);
    for (const auto& cmd : cmds) EXPECT_EQ(cmd.align, render::TextAlign::Left);
}

INSTANTIATE_TEST_SUITE_P(Text, WrapAlignment,
                         ::testing::Values(AlignCase{"TopLeft", render::TextAlign::TopLeft, 1.2f, 900, 924, 445, 445},
                                           // block 48 high in 200: 76 above and below
                                           AlignCase{"Center", render::TextAlign::Center, 1.2f, 976, 1000, 467, 478},
                                           AlignCase{"BottomRight", render::TextAlign::BottomRight, 1.2f, 1052, 1076,
                                                     489, 511},
                                           // lines 40 apart, block 80 high: 60 above
                                           AlignCase{"WideSpacingMiddle", render::TextAlign::Center, 2.f, 960, 1000,
                                                     467, 478}));

struct WideSink : render::IDraw2DSink {
    void Submit2D(const std::vector<render::DrawCmd2D>&) override {}
    // Twice the headless estimate per character.
    float MeasureText(const std::string& t, float size, bool) const override { return 1.1f * size * float(t.size()); }
};

TEST_F(TextWrapTest, MeasuresWithTheSinkAndFitsItsHeightToTheLines) {
    Canvas* c = CreateCanvas("C", 0);
    Text* t = WrappedText(&c->GetTransform(), "abc def");
    auto* fit = t->GetGameObject().AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    EXPECT_EQ(ui_->BuildDrawList().size(), 1u);  // 7 x 11 fits in 110
    ui_->UpdateLayout();
    EXPECT_FLOAT_EQ(t->GetRectTransform()->Size().y, 24.f);

    WideSink sink;
    ui_->SetDrawSink(&sink);
    auto cmds = ui_->BuildDrawList();  // 7 x 22 does not
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "abc");
    EXPECT_EQ(cmds[1].text, "def");
    EXPECT_FLOAT_EQ(t->GetRectTransform()->Size().y, 48.f);
    ui_->SetDrawSink(nullptr);
}

}  // namespace
