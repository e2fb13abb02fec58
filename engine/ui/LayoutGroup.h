#pragma once
// Automatic layout: vertical, horizontal and grid groups place their active
// children (setting their anchors to the top-left, their position and, when
// they control it, their size), and a ContentSizeFitter sizes a node to what
// its children need, so a list grows as tiles are added or cloned and
// shrinks as they are hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class RectTransform;

/// Overrides what layout reads from a node.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
};

/// The size a node asks for along x (0) or y (1); `other` is its size on the other axis.
float PreferredSize(const RectTransform& rt, int axis, float other);

class LayoutGroup : public Component {
public:
    RectOffset padding;
    Alignment childAlignment = Alignment::UpperLeft;

    /// What the group needs along an axis to hold its children.
    virtual float Preferred(const RectTransform& self, int axis, float other) const = 0;
    /// Places the children inside the group's laid-out rect.
    virtual void Arrange(RectTransform& self) const = 0;

protected:
    /// Active children taking part in layout, in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const RectTransform& self);
    static void PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size);
    /// A child's current size along an axis, for groups that do not control it.
    static float CurrentSize(const RectTransform& child, int axis, Vec2 parentSize);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    float Preferred(const RectTransform& self, int axis, float other) const override;
    void Arrange(RectTransform& self) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    float ChildSize(const RectTransform& child, int axis, float avail, Vec2 parentSize) const;
    int axis_;  // 0: horizontal, 1: vertical
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float Preferred(const RectTransform& self, int axis, float other) const override;
    void Arrange(RectTransform& self) const override;

private:
    int Columns(int count, float width) const;
};

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine::ui
