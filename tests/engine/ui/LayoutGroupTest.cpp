// Layout groups place their active children; fitters size a node to them.
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each test puts children in a panel at the canvas's bottom-left corner, runs a layout pass and
// compares the resulting rectangles with sums worked out by hand. Panel makes a canvas of its own
// and Kids fills the panel with plain nodes in sibling order, which is the order the groups place
// them in. Sizes and positions are valid only after UpdateLayout, so it is repeated after each
// change. Bounds are in canvas pixels with y growing upwards, so a top edge is the larger number.
class LayoutGroupTest : public uitest::UITest {
protected:
    RectTransform* Panel(Vec2 size) {
        Canvas* c = CreateCanvas("C", 0);
        RectTransform* p = CreateNode("Panel", &c->GetTransform());
        p->Place({0, 0}, size);  // bottom-left corner of the window
        return p;
    }
    std::vector<RectTransform*> Kids(RectTransform* p, int n, Vec2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* k = CreateNode("K" + std::to_string(i), &p->GetTransform());
            k->SetSizeDelta(size);
            out.push_back(k);
        }
        return out;
    }
};

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft) {
    RectTransform* p = Panel({400, 400});
    auto* grid = p->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 7, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // The children ask for 1 x 1, which shows that the grid imposes its cell size on them.
    auto kids = Kids(p, 5, {1, 1});
    ui_->UpdateLayout();
    // Columns step by 100 + 10 from the left padding of 5, giving 5, 115 and 225. The first row's
    // top is 400 - 7 = 393, and the next is 50 + 20 lower, at 323.
    struct Cell {
        int index;
        float x, yTop;  // canvas pixels
    } cells[] = {{0, 5, 393}, {1, 115, 393}, {2, 225, 393}, {3, 5, 323}, {4, 115, 323}};
    for (const auto& c : cells) {
        Rect r = kids[static_cast<std::size_t>(c.index)]->PixelBounds();
        EXPECT_FLOAT_EQ(r.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(r.YMax(), c.yTop) << c.index;
        EXPECT_FLOAT_EQ(r.width, 100) << c.index;
        EXPECT_FLOAT_EQ(r.height, 50) << c.index;
    }
    // Two rows of 50 with 20 between, plus the top padding.
    EXPECT_FLOAT_EQ(grid->Preferred(*p, 1, 400), 7 + 50 + 20 + 50);
}

TEST_F(LayoutGroupTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    RectTransform* p = Panel({330, 400});
    auto* grid = p->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    auto kids = Kids(p, 4, {1, 1});
    ui_->UpdateLayout();
    // Three columns need 3 x 100 + 2 x 10 = 320 and a fourth would need 430, so the fourth child
    // wraps to a new row.
    EXPECT_FLOAT_EQ(kids[2]->PixelBounds().x, 220);  // three fit in 330
    EXPECT_FLOAT_EQ(kids[3]->PixelBounds().x, 0);
    EXPECT_FLOAT_EQ(kids[3]->PixelBounds().YMax(), 400 - 110);
}

TEST_F(LayoutGroupTest, HorizontalGroupControlsAndExpandsOrKeepsSizes) {
    // The numbers are the expected rectangle of the first child. Padding leaves 380 x 80 inside.
    // Two kept widths and the gap take 110, so centring adds (380 - 110) / 2 = 135 to the left
    // padding. When expanding, the children share 370 and get 185 each.
    struct Case {
        const char* name;
        bool control, expand;
        Alignment align;
        float x0, w0, y0, h0;
    } cases[] = {
        {"KeepSizesUpperLeft", false, false, Alignment::UpperLeft, 10, 50, 100 - 10 - 30, 30},
        {"KeepSizesMiddleCenter", false, false, Alignment::MiddleCenter, 10 + (380 - 110) / 2.f, 50, 35, 30},
        {"ExpandToFill", true, true, Alignment::UpperLeft, 10, (380 - 10) / 2.f, 10, 80},
    };
    for (const auto& c : cases) {
        RectTransform* p = Panel({400, 100});
        auto* h = p->GetGameObject().AddComponent<HorizontalLayoutGroup>();
        h->padding = {10, 10, 10, 10};
        h->spacing = 10;
        h->childAlignment = c.align;
        h->childControlWidth = h->childControlHeight = c.control;
        h->childForceExpandWidth = h->childForceExpandHeight = c.expand;
        auto kids = Kids(p, 2, {50, 30});
        ui_->UpdateLayout();
        Rect r = kids[0]->PixelBounds();
        EXPECT_FLOAT_EQ(r.x, c.x0) << c.name;
        EXPECT_FLOAT_EQ(r.width, c.w0) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.y0) << c.name;
        EXPECT_FLOAT_EQ(r.height, c.h0) << c.name;
        // The second child starts one spacing after the first in every case, also when the group
        // is centred or expanded.
        EXPECT_FLOAT_EQ(kids[1]->PixelBounds().x, r.XMax() + 10) << c.name;
        // Removes the whole canvas, not just the panel, so that the next case starts without the
        // previous one. Frame completes the removal.
        Destroy(&p->GetTransform().Root()->Owner());
        Frame();
    }
}

TEST_F(LayoutGroupTest, FitterFollowsTextAndLayoutElements) {
    RectTransform* p = Panel({10, 10});
    auto* v = p->GetGameObject().AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->spacing = 4;
    auto* fit = p->GetGameObject().AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* t = CreateText(&p->GetTransform(), "T", "abcdefghij", 20);  // 10 x 11 = 110 wide, 24 tall
    RectTransform* fixed = CreateNode("Fixed", &p->GetTransform());
    auto* le = fixed->GetGameObject().AddComponent<LayoutElement>();
    le->preferredWidth = 60;
    le->preferredHeight = 40;
    RectTransform* ignored = CreateNode("Ignored", &p->GetTransform());
    // An ignored child adds neither its size nor a further gap, so the expected height below has
    // only one spacing of 4.
    ignored->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    ui_->UpdateLayout();
    // The width is that of the widest child: the text's 110 beats the fixed 60.
    EXPECT_FLOAT_EQ(p->Size().x, 110);
    EXPECT_FLOAT_EQ(p->Size().y, 24 + 4 + 40);
    // Two lines of two characters are only 22 wide, so the fixed element's 60 now sets the width,
    // while the text's height doubles to 48.
    t->SetText("ab\ncd");
    ui_->UpdateLayout();
    EXPECT_FLOAT_EQ(p->Size().x, 60);
    EXPECT_FLOAT_EQ(p->Size().y, 48 + 4 + 40);
    EXPECT_FLOAT_EQ(ignored->Size().x, 100);  // left as it was
}

}  // namespace
