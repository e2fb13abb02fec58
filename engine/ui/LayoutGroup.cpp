/*
 * Measures how much room layout nodes ask for and positions the children of row, column and grid
 * groups. PreferredSize and the row and column groups' Preferred call each other down the tree
 * when child sizes are controlled, so a nested group's need grows out of its descendants; a grid
 * counts children and uses its cell size alone. Measuring and arranging both start from
 * LayoutChildren, so they agree on who takes part. Arrange reads the group's own Size(), which
 * therefore has to be resolved before its children can be placed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// An enabled LayoutElement with a preferred size of 0 or more ends the search at once, raised to
// its minimum. Otherwise an enabled group answers for the node, and its graphics are asked only
// when there is none. A negative value means unset: minV stays -1 without an element, so the final
// max leaves the measured size alone.
float PreferredSize(const RectTransform& rt, int axis, float other) {
    const GameObject& go = rt.GetGameObject();
    float minV = -1;
    if (auto* le = go.GetComponent<LayoutElement>(); le && le->Enabled()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        minV = axis == 0 ? le->minWidth : le->minHeight;
        if (p >= 0) return std::max(p, minV);
    }
    float best = 0;
    if (auto* g = go.GetComponent<LayoutGroup>(); g && g->Enabled()) {
        best = g->Preferred(rt, axis, other);
    } else {
        for (auto* gr : go.GetComponents<Graphic>())
            if (gr->Enabled()) best = std::max(best, gr->PreferredSize(axis, other));
    }
    return std::max(best, minV);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren(const RectTransform& self) {
    std::vector<RectTransform*> out;
    const Transform& t = self.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->Owner();
        // Tests the child's own flag, not the hierarchy's, so a group under an inactive parent
        // still measures its children.
        if (!child.ActiveSelf() || child.IsDestroyPending()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = child.GetComponent<LayoutElement>(); le && le->Enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Pins both anchors to the parent's top-left corner, then converts a top-left measured downward
// into a pivot position with y up. For topLeft (10, 20), size (100, 50) and pivot (0.5, 0.5) the
// anchored position is (60, -45).
void LayoutGroup::PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin_ = child.anchorMax_ = Vec2(0.f, 1.f);
    child.sizeDelta_ = size;
    child.anchoredPosition_ = {topLeft.x + size.x * child.pivot_.x, -(topLeft.y + size.y * (1.f - child.pivot_.y))};
}

// The anchors' span of the parent plus sizeDelta: a full stretch with sizeDelta -20 in a 300 wide
// parent gives 280. Once PlaceChild has joined the anchors, sizeDelta alone is the size, so
// repeated passes keep it.
float LayoutGroup::CurrentSize(const RectTransform& child, int axis, Vec2 parentSize) {
    return child.SizeDelta()[axis] + (child.AnchorMax()[axis] - child.AnchorMin()[axis]) * parentSize[axis];
}

// --- horizontal and vertical -------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis, float other, Vec2 parentSize) const {
    bool controls = axis == 0 ? childControlWidth : childControlHeight;
    if (controls) return PreferredSize(child, axis, other);
    return CurrentSize(child, axis, parentSize);
}

float HorizontalOrVerticalLayoutGroup::Preferred(const RectTransform& self, int axis, float other) const {
    auto kids = LayoutChildren(self);
    Vec2 parentSize = self.Size();
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float total = 0;
    for (auto* k : kids) {
        float s = ChildSize(*k, axis, other, parentSize);
        // Sizes add up along the group's own axis; across it the largest child decides. Three 50
        // wide children in a row with spacing 10 and 5 of padding on each side need 150 + 20 + 10
        // = 180.
        total = axis == axis_ ? total + s : std::max(total, s);
    }
    if (axis == axis_ && kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) const {
    auto kids = LayoutChildren(self);
    // Also keeps kids.size() - 1 below from wrapping around, as it is unsigned.
    if (kids.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    Vec2 size = self.Size();
    Vec2 padStart{padding.left, padding.top};  // from the left, from the top
    Vec2 avail{size.x - padding.Horizontal(), size.y - padding.Vertical()};
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vec2> sizes(kids.size());
    float total = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // The cross size is settled first because the main size may depend on it, as a text's
        // height depends on its width.
        float c = ChildSize(*kids[i], cross, avail[main], size);
        if (controlCross && expandCross) c = avail[cross];
        sizes[i][cross] = c;
        sizes[i][main] = ChildSize(*kids[i], main, c, size);
        total += sizes[i][main];
    }
    total += spacing * static_cast<float>(kids.size() - 1);
    // Leftover room is shared equally, not in proportion: 300 available with three children
    // totalling 240 adds 20 to each. Without control or expansion the room stays free and the
    // alignment below uses it.
    if (controlMain && expandMain && total < avail[main]) {
        float extra = (avail[main] - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) s[main] += extra;
        total = avail[main];
    }
    Vec2 f = AlignmentFactors(childAlignment);
    // Children that overflow the main axis start at the padding edge whatever the alignment,
    // because the free space is floored at 0. The cross axis has no such floor.
    float cursor = padStart[main] + std::max(0.f, avail[main] - total) * f[main];
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vec2 topLeft;
        topLeft[main] = cursor;
        topLeft[cross] = padStart[cross] + (avail[cross] - sizes[i][cross]) * f[cross];
        PlaceChild(*kids[i], topLeft, sizes[i]);
        cursor += sizes[i][main] + spacing;
    }
}

// --- grid --------------------------------------------------------------------------

int GridLayoutGroup::Columns(int count, float width) const {
    int n = std::max(1, count);
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return k;
        case Constraint::FixedRowCount: return std::max(1, (n + k - 1) / k);
        case Constraint::Flexible: break;
    }
    float step = cellSize.x + spacing.x;
    // A step of zero or less cannot be divided into the width, so everything goes in one row.
    if (step <= 0) return n;
    // n columns have only n - 1 gaps, so one spacing is added to the width before dividing. With
    // cells of 100 and spacing 10, a width of 320 gives 330 / 110 = 3; the small addend keeps
    // rounding error from losing a column that fits exactly.
    int fit = static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / step));
    return std::clamp(fit, 1, n);
}

float GridLayoutGroup::Preferred(const RectTransform& self, int axis, float other) const {
    int n = static_cast<int>(LayoutChildren(self).size());
    if (n == 0) return axis == 0 ? padding.Horizontal() : padding.Vertical();
    int cols;
    if (axis == 0) {
        // A flexible grid has no width to fit yet, so it asks for a roughly square block: 10
        // children give 4 columns.
        cols = constraint == Constraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                                  : Columns(n, 0);
        return padding.Horizontal() + cols * cellSize.x + (cols - 1) * spacing.x;
    }
    // The height follows from the columns that fit the offered width, or the last laid-out width
    // when none is offered.
    cols = Columns(n, other > 0 ? other : self.Size().x);
    int rows = (n + cols - 1) / cols;
    return padding.Vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange(RectTransform& self) const {
    auto kids = LayoutChildren(self);
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    Vec2 size = self.Size();
    int cols = Columns(n, size.x);
    int rows = (n + cols - 1) / cols;
    // With fewer children than columns, only the occupied columns count, so a short single row is
    // aligned by its real width.
    int usedCols = std::min(cols, n);
    Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 avail{size.x - padding.Horizontal(), size.y - padding.Vertical()};
    Vec2 f = AlignmentFactors(childAlignment);
    Vec2 start{padding.left + (avail.x - block.x) * f.x, padding.top + (avail.y - block.y) * f.y};
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        PlaceChild(*kids[i], {start.x + c * (cellSize.x + spacing.x), start.y + r * (cellSize.y + spacing.y)}, cellSize);
    }
}

}  // namespace engine::ui
