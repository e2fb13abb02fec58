// A scroll view listing cloned tiles: content size, normalised position,
// clipping, drags, and clones that carry no listeners.
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Tests a vertical list of ten equal tiles, one button and nine clones of it, in a view that shows
// only about half of them. The constants give the expected geometry, so spacing and padding have
// to agree with what CreateScrollView sets up. Tests change the position, the active tiles or the
// pointer, run a layout, then compare pixel bounds with the view. Bounds have y pointing up while
// pointer positions have y pointing down, so an upward drag is negative in one and raises the
// tiles in the other.
constexpr float kTileH = 150, kSpacing = 10, kPad = 10, kViewH = 800;

class ScrollListTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = CreateCanvas("C", 0);
        scroll = CreateScrollView(&canvas->GetTransform(), "List", {600, kViewH});
        content = scroll->Content();
        Button* first = CreateButton(&content->GetTransform(), "Tile", "Tile", {580, kTileH});
        // Added before the clones are made, so that the clone test has a listener that could have
        // been copied.
        first->onClick.Add([this] { ++originalClicks; });
        tiles.push_back(&first->GetGameObject());
        for (int i = 1; i < 10; ++i) tiles.push_back(Instantiate(*tiles[0], &content->GetTransform()));
    }
    // Returns the node of the tile at a zero-based index; 0 is the original and 1 to 9 are clones.
    RectTransform* Tile(int i) { return tiles[static_cast<std::size_t>(i)]->GetComponent<RectTransform>(); }
    Rect View() { return scroll->Viewport()->PixelBounds(); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<GameObject*> tiles;
    int originalClicks = 0;
};

TEST_F(ScrollListTest, ContentHeightFollowsClonedAndHiddenTiles) {
    ui_->UpdateLayout();
    // 10 x 150 + 9 x 10 + 2 x 10 = 1610.
    EXPECT_FLOAT_EQ(content->Size().y, 10 * kTileH + 9 * kSpacing + 2 * kPad);
    tiles[3]->SetActive(false);
    ui_->UpdateLayout();
    // A hidden tile gives up its height and one gap as well: 1350 + 80 + 20 = 1450.
    EXPECT_FLOAT_EQ(content->Size().y, 9 * kTileH + 8 * kSpacing + 2 * kPad);
    Instantiate(*tiles[0], &content->GetTransform());
    Instantiate(*tiles[0], &content->GetTransform());
    ui_->UpdateLayout();
    // Tile 3 is still hidden, so nine visible tiles plus two new ones make 11: 1650 + 100 + 20 =
    // 1770.
    EXPECT_FLOAT_EQ(content->Size().y, 11 * kTileH + 10 * kSpacing + 2 * kPad);
}

TEST_F(ScrollListTest, NormalisedPositionOneShowsTheFirstTileAtTheTop) {
    scroll->SetVerticalNormalizedPosition(0.f);
    ui_->UpdateLayout();
    // Position 0 is the end of the list, where the last tile rests one padding above the view's
    // bottom edge.
    EXPECT_NEAR(Tile(9)->PixelBounds().YMin(), View().YMin() + kPad, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(1.f);
    ui_->UpdateLayout();
    EXPECT_NEAR(Tile(0)->PixelBounds().YMax(), View().YMax() - kPad, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-4f);
    // Tiles run down in sibling order.
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(Tile(i)->PixelBounds().YMax(), Tile(i - 1)->PixelBounds().YMin() - kSpacing, 0.01f);
}

TEST_F(ScrollListTest, CloneCarriesNoneOfTheOriginalsListeners) {
    // Scrolled to the top so that tiles 0 and 1 are both in view and can be tapped.
    scroll->SetVerticalNormalizedPosition(1.f);
    Button* clone = tiles[1]->GetComponent<Button>();
    EXPECT_EQ(clone->onClick.Count(), 0u);
    Tap(CenterOf(Tile(1)));
    EXPECT_EQ(originalClicks, 0);
    Tap(CenterOf(Tile(0)));
    EXPECT_EQ(originalClicks, 1);
    // The clone points at its own graphic, not the original's.
    EXPECT_EQ(clone->targetGraphic.Get(), tiles[1]->GetComponent<Image>());
}

TEST_F(ScrollListTest, TilesOutsideTheViewportAreClippedForDrawingAndTouches) {
    scroll->SetVerticalNormalizedPosition(1.f);
    ui_->UpdateLayout();
    // Tile 5 starts 10 + 5 x 160 = 810 below the top of the content, which is 10 past the 800 high
    // view.
    Rect last = Tile(5)->PixelBounds();  // just below the view, still inside the window
    ASSERT_LT(last.YMax(), View().YMin());  // scrolled out below the view
    bool tileAbove = false;
    // A lower sorting order puts this canvas under the list. Its button fills the window, so it
    // receives the tap only if the clipped tile lets it through.
    Canvas* over = CreateCanvas("Below", -5);
    Button* under = CreateButton(&over->GetTransform(), "Under", "", {1000, 2000});
    under->onClick.Add([&] { tileAbove = true; });
    Tap(CanvasPixelToWindow(last.Center()));
    EXPECT_TRUE(tileAbove);  // the hidden tile did not take the press

    int quads = 0;
    for (const auto& cmd : ui_->BuildDrawList()) {
        if (cmd.kind != render::DrawCmd2D::Kind::Quad || cmd.color.a == 0) continue;
        // The width picks out tile backgrounds; the button on the other canvas is 1000 wide.
        if (cmd.rect.w == 580 * 1.f) {
            ++quads;
            EXPECT_TRUE(cmd.clipped);
        }
    }
    // 800 px of view show tiles 0..4 (the fifth partly); the rest are culled.
    EXPECT_EQ(quads, 5);
}

TEST_F(ScrollListTest, DragScrollsTheListWithoutClickingTheTileUnderIt) {
    scroll->SetVerticalNormalizedPosition(1.f);
    Vec2 start = CenterOf(Tile(1));
    ui_->Events().PointerDown(start);
    ui_->Events().PointerMove(start + Vec2(0, -100));  // finger moves up: content follows
    ui_->Events().PointerMove(start + Vec2(0, -300));
    ui_->Events().PointerUp(start + Vec2(0, -300));
    ui_->UpdateLayout();
    EXPECT_EQ(originalClicks, 0);
    EXPECT_NEAR(Tile(0)->PixelBounds().YMax(), View().YMax() - kPad + 300, 0.01f);
    // The scroll range is the content less the view, 1610 - 800 = 810, so a drag of 300 leaves the
    // position at 1 - 300 / 810, about 0.63.
    float hidden = content->Size().y - kViewH;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f - 300 / hidden, 1e-3f);

    // Dragging far past the end stops at the end.
    start = CenterOf(Tile(3));
    ui_->Events().PointerDown(start);
    // Only 510 of the 810 range is left, so a move of 5000 has to be clamped.
    ui_->Events().PointerMove(start + Vec2(0, -5000));
    ui_->Events().PointerUp(start + Vec2(0, -5000));
    ui_->UpdateLayout();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);
    EXPECT_NEAR(Tile(9)->PixelBounds().YMin(), View().YMin() + kPad, 0.01f);
}

TEST_F(ScrollListTest, ValueChangedReportsDragsAfterLayout) {
    scroll->SetVerticalNormalizedPosition(1.f);
    ui_->UpdateLayout();
    std::vector<float> seen;
    // Added after the first layout, so the jump to the top is not among the recorded values.
    scroll->onValueChanged.Add([&](Vec2 v) { seen.push_back(v.y); });
    ui_->Events().Scroll(CenterOf(Tile(0)), -1.f);  // wheel towards the player: further down the list
    ui_->UpdateLayout();
    // One wheel step followed by one layout gives exactly one report.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(seen[0], 1.f);
}

TEST_F(ScrollListTest, ShortListStaysPinnedToTheTop) {
    // Three tiles need 450 + 20 + 20 = 490, less than the 800 view. With nothing to scroll, the
    // requested 0 is overridden and the position reads 1.
    for (int i = 3; i < 10; ++i) tiles[static_cast<std::size_t>(i)]->SetActive(false);
    scroll->SetVerticalNormalizedPosition(0.f);
    ui_->UpdateLayout();
    EXPECT_NEAR(Tile(0)->PixelBounds().YMax(), View().YMax() - kPad, 0.01f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);
}

}  // namespace
