// What the UI hands to the renderer: order, window coordinates, colours,
// text runs, and the sink contract.
#include "SampleScreen.h"
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds small canvases and checks the flat list of draw commands that comes out of them: order,
// pixel rectangles, colours and text runs. BuildDrawList is called again after each change, so the
// tests also show that a change of alpha, component or button state reaches the very next list.
// Canvas coordinates grow upwards and the rectangles in the commands grow downwards, which
// explains the flipped y values. RecordingSink stands in for the renderer where a test needs to
// see what is submitted in each frame, and it also supplies text widths that layout uses.
class DrawListTest : public uitest::UITest {};

struct RecordingSink : render::IDraw2DSink {
    std::vector<std::vector<render::DrawCmd2D>> frames;
    // Stores a copy of the list, so each frame can be examined after later ones have been built.
    void Submit2D(const std::vector<render::DrawCmd2D>& c) override { frames.push_back(c); }
    // A font twice as wide as the fallback, to see that layout asks the sink.
    float MeasureText(const std::string& t, float size, bool) const override { return 1.1f * size * float(t.size()); }
};

TEST_F(DrawListTest, CanvasesDrawBySortOrderInWindowPixels) {
    Canvas* top = CreateCanvas("Top", 10);
    Canvas* bottom = CreateCanvas("Bottom", 0);
    Image* a = CreateImage(&top->GetTransform(), "A", Color{1, 0, 0, 1}, {100, 50});
    a->GetRectTransform()->Place({0, 1}, {100, 50}, {10, -20});  // 10 px from the left, 20 px from the top
    Image* b = CreateImage(&bottom->GetTransform(), "B", Color{0, 1, 0, 1}, {30, 30});
    b->GetRectTransform()->Place({0, 0}, {30, 30});  // bottom-left corner
    (void)b;
    const auto& cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 2u);
    // The canvas with the lower sort order is drawn first, although it was created second.
    EXPECT_EQ(cmds[0].color, (Color{0, 1, 0, 1}));
    // The window is 2000 pixels high, so a 30 pixel image at the bottom starts at 2000 - 30 = 1970
    // when counted from the top.
    EXPECT_EQ(cmds[0].rect, (render::PixelRect{0, 1970, 30, 30}));
    EXPECT_EQ(cmds[1].rect, (render::PixelRect{10, 20, 100, 50}));
    EXPECT_FALSE(cmds[1].clipped);
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesAndZeroHidesTheSubtree) {
    Canvas* c = CreateCanvas("C", 0);
    RectTransform* panel = CreateNode("Panel", &c->GetTransform());
    auto* outer = panel->GetGameObject().AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    RectTransform* inner = CreateNode("Inner", &panel->GetTransform());
    inner->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    CreateImage(&inner->GetTransform(), "I", Color{1, 1, 1, 0.8f});
    auto cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 1u);
    // Alphas multiply down the tree: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.2f);
    // At zero the subtree gives no commands at all, rather than fully transparent ones, and the
    // inner group's own 0.5 makes no difference.
    outer->SetAlpha(0.f);
    EXPECT_TRUE(ui_->BuildDrawList().empty());
}

TEST_F(DrawListTest, ComponentsAddedOrRemovedBetweenLayoutsCountInTheNext) {
    Canvas* c = CreateCanvas("C", 0);
    RectTransform* node = CreateNode("Node", &c->GetTransform());
    GameObject& go = node->GetGameObject();
    EXPECT_TRUE(ui_->BuildDrawList().empty());
    auto* image = go.AddComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    ASSERT_EQ(ui_->BuildDrawList().size(), 1u);
    auto* group = go.AddComponent<CanvasGroup>();
    // A group also applies to the image on its own object, not just to children.
    group->SetAlpha(0.f);
    EXPECT_TRUE(ui_->BuildDrawList().empty());
    Destroy(group);  // pending until the end of the frame, and gone after it
    EXPECT_EQ(ui_->BuildDrawList().size(), 1u);
    Frame();
    EXPECT_EQ(ui_->BuildDrawList().size(), 1u);
    // A button added later tints the image it targets.
    auto* button = go.AddComponent<Button>();
    button->targetGraphic = image;
    button->interactable = false;
    const auto& cmds = ui_->BuildDrawList();
    // Still one command: the button draws nothing itself and only alters the colour of its target.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NE(cmds[0].color, (Color{1, 0, 0, 1}));
    // The button stays and outlives the image it targets, so building the list has to cope with a
    // target that is gone.
    Destroy(image);
    Frame();
    EXPECT_TRUE(ui_->BuildDrawList().empty());
}

TEST_F(DrawListTest, ColourTagsBecomeRunsPlacedSideBySide) {
    Canvas* c = CreateCanvas("C", 0);
    Text* t = CreateText(&c->GetTransform(), "T", "Get <color=#FF0000>10</color> coins", 20, {400, 40});
    t->alignment = render::TextAlign::Left;
    t->color = Color{1, 1, 1, 0.5f};
    const auto& cmds = ui_->BuildDrawList();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].text, "Get ");
    EXPECT_EQ(cmds[1].text, "10");
    EXPECT_EQ(cmds[2].text, " coins");
    // A six-digit colour tag replaces red, green and blue but keeps the text's own alpha of 0.5.
    EXPECT_EQ(cmds[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(cmds[2].color, (Color{1, 1, 1, 0.5f}));
    // Fallback widths: 0.55 x 20 per character.
    EXPECT_FLOAT_EQ(cmds[0].rect.x, 300);
    // "Get " is four characters with its trailing space, so the second run starts 44 pixels in.
    // The third starts after six characters, at 66.
    EXPECT_FLOAT_EQ(cmds[1].rect.x, 300 + 4 * 11);
    EXPECT_FLOAT_EQ(cmds[2].rect.x, 300 + 6 * 11);
    for (const auto& cmd : cmds) EXPECT_EQ(cmd.kind, render::DrawCmd2D::Kind::Text);
}

TEST_F(DrawListTest, RichTextParsing) {
    struct Case {
        const char* in;
        std::vector<std::string> runs;  // "|" marks a line break
    } cases[] = {
        {"plain", {"plain"}},
        {"<color=red>a</color>b", {"a", "b"}},
        {"<color=#00FF0080>half</color>", {"half"}},
        {"<colour=red>x", {"<colour=red>x"}},  // unknown tag stays as typed
        {"<color=#GG0000>x</color>", {"<color=#GG0000>x</color>"}},  // so is a close with no open
        {"a\nb", {"a", "|", "b"}},
        {"<b>bold</b> not", {"bold", " not"}},
        {"</color>x", {"</color>x"}},  // a stray close tag is text
    };
    // Flattens the parsed lines into one list of run texts, putting "|" before each line but the
    // first, so that line breaks and run breaks are compared together.
    for (const auto& c : cases) {
        std::vector<std::string> got;
        auto lines = ParseRichText(c.in, Color::White(), false, true);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) got.push_back("|");
            for (auto& r : lines[i]) got.push_back(r.text);
        }
        EXPECT_EQ(got, c.runs) << c.in;
    }
    auto half = ParseRichText("<color=#00FF0080>h</color>", Color::White(), false, true);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(half[0][0].color.a, 128.f / 255.f, 1e-4f);
    EXPECT_TRUE(ParseRichText("<b>x</b>", Color::White(), false, true)[0][0].bold);
    EXPECT_EQ(StripRichText("Brick<color=#FFC83D>hatch</color>"), "Brickhatch");
}

TEST_F(DrawListTest, SinkGetsEachFrameAndMeasuresText) {
    RecordingSink sink;
    // The sink is a local object handed over by address, so it is detached again before the test
    // ends.
    ui_->SetDrawSink(&sink);
    Canvas* c = CreateCanvas("C", 0);
    Text* t = CreateText(&c->GetTransform(), "T", "abcd", 10);
    auto* fit = t->GetGameObject().AddComponent<ContentSizeFitter>();
    // Ties the node's width to the measured text, which makes the font in use visible in the size:
    // 1.1 x 10 x 4 = 44.
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    Frame();
    ASSERT_EQ(sink.frames.size(), 2u);
    ASSERT_EQ(sink.frames[1].size(), 1u);
    EXPECT_FLOAT_EQ(t->GetRectTransform()->Size().x, 44.f);  // measured by the sink
    ui_->SetDrawSink(nullptr);
    // Neither the text nor the tree has changed, yet layout has to measure again once the sink is
    // gone: 0.55 x 10 x 4 = 22.
    ui_->UpdateLayout();
    EXPECT_FLOAT_EQ(t->GetRectTransform()->Size().x, 22.f);  // the fallback
}

TEST_F(DrawListTest, PressedButtonIsTintedAndDisabledOneGreyed) {
    Canvas* c = CreateCanvas("C", 0);
    Button* b = CreateButton(&c->GetTransform(), "B", "", {200, 100});
    // Rebuilds the list on each call, so the colour reflects the button's state at that moment.
    // The first command is the button's background, and at() throws if the list is empty.
    auto colourNow = [&] { return ui_->BuildDrawList().at(0).color; };
    Color normal = colourNow();
    ui_->Events().PointerDown(CenterOf(b->GetRectTransform()));
    EXPECT_LT(colourNow().r, normal.r);
    ui_->Events().PointerUp(CenterOf(b->GetRectTransform()));
    EXPECT_EQ(colourNow(), normal);
    b->interactable = false;
    // Disabling shows in the alpha, while pressing was seen in the red channel above.
    EXPECT_LT(colourNow().a, normal.a);
}

TEST_F(DrawListTest, SampleScreenBuildsAndDrawsWithoutErrors) {
    int errors = 0;
    auto token = Log::Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t >= LogType::Error) ++errors;
    });
    GameObject* root = BuildSampleScreen();
    Frame();
    // Unsubscribed before the ASSERT, which may return early and would leave a subscriber holding
    // a reference to the local counter.
    Log::Unsubscribe(token);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(errors, 0);
    const auto& cmds = ui_->DrawList();
    EXPECT_GT(cmds.size(), 20u);
    int texts = 0;
    // The comparison adds 1 for a text command and 0 for any other kind.
    for (const auto& cmd : cmds) texts += cmd.kind == render::DrawCmd2D::Kind::Text;
    EXPECT_GT(texts, 8);
    // Its button works headless.
    auto* play = GameObject::Find("PlayButton")->GetComponent<RectTransform>();
    Tap(CenterOf(play));
    Text* status = GameObject::Find("Status")->GetComponent<Text>();
    // One tap was made, so the status text is expected to contain a 1.
    EXPECT_NE(status->GetText().find("1"), std::string::npos);
}

}  // namespace
