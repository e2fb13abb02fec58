// Where rect transforms land: anchors, pivots and offsets at two window sizes,
// scaling canvases, the safe area, scale and rotation.
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Lays out rect transforms on a canvas and compares their pixel bounds with rectangles worked out
// by hand. Each test sets anchors, pivot, offsets or the window size first and runs the layout
// before reading any bounds, since a change reaches them through that pass. Canvas pixels count y
// upward from the bottom, while window points count it from the top, so tests that hit or convert
// points go through both. Window size and safe area are global screen state that the tests change
// as they go.
class AnchorTest : public uitest::UITest {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot;
    Vec2 anchoredPosition, sizeDelta;
    // Expected bounds in canvas pixels (y up) as functions of the window size.
    Rect (*expected)(float w, float h);
};

// In the first row the size is the window plus the negative delta, w - 40 by h - 60. The pivot
// sits at the centre moved by -10, so the left edge is w / 2 - 10 - (w - 40) / 2 = 10 and the
// bottom edge, in the same way, 20.
const AnchorCase kAnchorCases[] = {
    {"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60},
     [](float w, float h) { return Rect{10, 20, w - 40, h - 60}; }},
    {"TopLeftPoint", {0, 1}, {0, 1}, {0, 1}, {50, -60}, {200, 100},
     [](float, float h) { return Rect{50, h - 160, 200, 100}; }},
    {"CentrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300},
     [](float w, float h) { return Rect{w / 2 - 150, h / 2 - 150, 300, 300}; }},
    {"TopStretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 200},
     [](float w, float h) { return Rect{50, h - 200, w - 100, 200}; }},
    {"BottomRightPoint", {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {120, 80},
     [](float w, float) { return Rect{w - 140, 30, 120, 80}; }},
    {"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0},
     [](float w, float h) { return Rect{0, 0, w / 2, h}; }},
};

void ExpectRectNear(const Rect& a, const Rect& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.width, b.width, 0.01f) << what;
    EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

TEST_F(AnchorTest, AnchorTableAtTwoWindowSizes) {
    Canvas* canvas = CreateCanvas("C", 0);
    // Kept in table order, because the loop below pairs nodes and cases by index.
    std::vector<RectTransform*> nodes;
    for (const auto& c : kAnchorCases) {
        RectTransform* rt = CreateNode(c.name, &canvas->GetTransform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        nodes.push_back(rt);
    }
    // The same nodes are laid out twice, so the second round shows that a new window size really
    // reaches them.
    for (Vec2 size : {Vec2(1000, 2000), Vec2(1080, 2400)}) {
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        ui_->UpdateLayout();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            std::string what = std::string(kAnchorCases[i].name) + " at " + std::to_string(int(size.x));
            ExpectRectNear(nodes[i]->PixelBounds(), kAnchorCases[i].expected(size.x, size.y), what.c_str());
        }
    }
}

TEST_F(AnchorTest, OffsetsAndPivotViewAgree) {
    RectTransform* rt = CreateNode("N", nullptr);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.25f, 0.75f});
    // The two corners are set one after the other, so the second call must not disturb the first.
    // The size delta is max minus min, 2 - (-2) = 4 on each axis, whatever the pivot.
    rt->SetOffsetMin({-2, -2});
    rt->SetOffsetMax({2, 2});
    EXPECT_EQ(rt->OffsetMin(), Vec2(-2, -2));
    EXPECT_EQ(rt->OffsetMax(), Vec2(2, 2));
    EXPECT_EQ(rt->SizeDelta(), Vec2(4, 4));
    // Moving one corner leaves the other where it was.
    rt->SetOffsetMin({10, 20});
    EXPECT_EQ(rt->OffsetMax(), Vec2(2, 2));
    EXPECT_EQ(rt->OffsetMin(), Vec2(10, 20));
}

TEST_F(AnchorTest, ShieldOffsetsCoverTheCanvasWithTwoUnitsToSpare) {
    Canvas* canvas = CreateCanvas("C", 10);
    Image* shield = CreateImage(&canvas->GetTransform(), "Shield", Color::Black());
    RectTransform* rt = shield->GetRectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({-2, -2});
    rt->SetOffsetMax({2, 2});
    ui_->UpdateLayout();
    // Two units on each side turn the 1000 by 2000 window into 1004 by 2004, starting at -2.
    ExpectRectNear(rt->PixelBounds(), Rect{-2, -2, 1004, 2004}, "shield");
}

TEST_F(AnchorTest, SafeAreaWithTopInsetGivesAnchorMaxBelowTheNotch) {
    // With y counted from the bottom, a height of 2300 out of 2400 leaves the missing 100 at the
    // top, so the maximum anchor shrinks and the minimum stays 0.
    SafeArea area{0, 0, 1080, 2300};
    AnchorPair p = SafeAreaAnchors(area, Rect{0, 0, 1080, 2400});
    EXPECT_FLOAT_EQ(p.min.x, 0.f);
    EXPECT_FLOAT_EQ(p.min.y, 0.f);
    EXPECT_FLOAT_EQ(p.max.x, 1.f);
    EXPECT_FLOAT_EQ(p.max.y, 2300.f / 2400.f);

    // The full screen gives the full rect; a bad report falls back to it too.
    AnchorPair full = SafeAreaAnchors(SafeArea{0, 0, 1080, 2400}, Rect{0, 0, 1080, 2400});
    EXPECT_EQ(full.min, Vec2(0, 0));
    EXPECT_EQ(full.max, Vec2(1, 1));
    // A negative width and a NaN height must not reach the anchors, where NaN would spread through
    // the layout.
    AnchorPair bad = SafeAreaAnchors(SafeArea{0, 0, -5, std::nanf("")}, Rect{0, 0, 1080, 2400});
    EXPECT_EQ(bad.min, Vec2(0, 0));
    EXPECT_EQ(bad.max, Vec2(1, 1));
    // This area runs from -100 to 1200 on a screen 1080 wide; both ends are clamped, to 0 and 1.
    AnchorPair outside = SafeAreaAnchors(SafeArea{-100, 0, 1300, 2400}, Rect{0, 0, 1080, 2400});
    EXPECT_EQ(outside.min, Vec2(0, 0));
    EXPECT_EQ(outside.max, Vec2(1, 1));
}

TEST_F(AnchorTest, EmulatedNotchKeepsAPanelBelowIt) {
    Screen::SetSize(1080, 2400);
    EmulateNotch(100.f);
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 0, 1080, 2300}));
    Canvas* canvas = CreateCanvas("C", 0, {1080, 1920});
    RectTransform* panel = CreateNode("Safe", &canvas->GetTransform());
    // Anchors are fractions of the canvas, so the panel ends at 2300 pixels whatever scale the
    // canvas takes.
    FitToSafeArea(*panel, Screen::GetSafeArea(), canvas->PixelRect());
    ui_->UpdateLayout();
    ExpectRectNear(panel->PixelBounds(), Rect{0, 0, 1080, 2300}, "safe panel");
    // Puts the full safe area back, as the notch is not tied to this canvas.
    EmulateNotch(0.f);
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 0, 1080, 2400}));
}

TEST_F(AnchorTest, ScalerFollowsTheReferenceResolution) {
    struct Case {
        Vec2 window;
        float match;
        float scale;
    } cases[] = {{{1080, 1920}, 0.5f, 1.f}, {{540, 960}, 0.5f, 0.5f}, {{1080, 960}, 0.5f, std::sqrt(0.5f)},
                 {{1080, 960}, 0.f, 1.f},   {{1080, 960}, 1.f, 0.5f}};
    Canvas* canvas = CreateCanvas("C", 0, {1080, 1920});
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    RectTransform* box = CreateNode("Box", &canvas->GetTransform());
    box->Place({0, 0}, {100, 100});
    for (const auto& c : cases) {
        Screen::SetSize(int(c.window.x), int(c.window.y));
        scaler->matchWidthOrHeight = c.match;
        // Read before the layout runs, so the factor has to follow the new window and match value
        // at once.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        ui_->UpdateLayout();
        EXPECT_NEAR(box->PixelBounds().width, 100 * c.scale, 1e-3f);
        // The canvas spans the window whatever the scale.
        EXPECT_NEAR(RectTransform::Of(canvas->GetGameObject()).PixelBounds().width, c.window.x, 1e-2f);
    }
}

TEST_F(AnchorTest, ScaleAndRotationMapPointsBothWays) {
    Canvas* canvas = CreateCanvas("C", 0);
    RectTransform* parent = CreateNode("P", &canvas->GetTransform());
    parent->Place({0, 0}, {200, 100}, {100, 100});  // pivot at (100, 100)
    parent->SetLocalScale({2, 2});
    parent->SetLocalRotationDeg(90);
    RectTransform* child = CreateNode("C", &parent->GetTransform());
    child->Place({0, 0}, {10, 10});  // pivot at the parent's bottom-left corner
    ui_->UpdateLayout();

    // Parent-local (10, 0) turns to straight up and doubles.
    Vec2 p = parent->LocalToPixel({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, 120, 1e-3f);
    Vec2 back;
    // Asserted, because the checks on the returned point mean nothing if the conversion fails.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*parent, CanvasPixelToWindow(p), nullptr, back));
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    EXPECT_NEAR(child->PixelPosition().x, 100, 1e-3f);
    EXPECT_NEAR(child->PixelPosition().y, 100, 1e-3f);
    EXPECT_NEAR(child->ScreenPosition().y, 2000 - 100, 1e-3f);  // the same point from the top
    // Hit-testing follows the rotation: the rotated parent spans 200 px in x, 400 in y.
    EXPECT_TRUE(parent->ContainsPixel({100 - 90, 100 + 190}));
    // Without the rotation the scaled rectangle, 400 wide and 200 high, would contain this point.
    EXPECT_FALSE(parent->ContainsPixel({100 + 190, 100 + 90}));
}

TEST_F(AnchorTest, ScaledToZeroNodeTakesNoPress) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* b = CreateButton(&canvas->GetTransform(), "B", "", {200, 100});
    // A zero scale has no inverse, so a pressed point cannot be mapped back into the button and
    // must count as a miss.
    b->GetRectTransform()->SetLocalScale({0, 0});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    // Aims at the middle of the 1000 by 2000 window.
    Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
