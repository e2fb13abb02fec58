#pragma once
// Plain 2D geometry of the UI: rectangles and affine maps. Inside a canvas the
// UI works in canvas coordinates: x right, y up. "Canvas pixels" are
// window pixels with the origin at the bottom-left, y up (as the safe area is
// reported); "screen points" are window pixels with the origin at the
// top-left, y down, as the input module, cameras and the draw list use them.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Half-open on the max side, so two touching rects never both contain a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Empty() const { return !(width > 0) || !(height > 0); }
    Rect Intersect(const Rect& o) const {
        Vec2 lo = glm::max(Min(), o.Min());
        Vec2 hi = glm::min(Max(), o.Max());
        hi = glm::max(lo, hi);
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

/// Maps local (x, y) to parent space: (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse map; a degenerate map (zero scale) gives false.
    bool Inverse(Affine2& out) const {
        float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return false;
        float id = 1.f / det;
        out.a = d * id;
        out.b = -b * id;
        out.c = -c * id;
        out.d = a * id;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Translation, then rotation (degrees, counter-clockwise), then scale, applied to a local point.
    static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) {
        float r = rotDeg * math::kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    float RotationDeg() const { return std::atan2(b, a) * math::kRad2Deg; }
};

/// Axis-aligned bounds of a local rect after a map.
inline Rect TransformBounds(const Affine2& m, const Rect& r) {
    Vec2 p0 = m.Apply(r.Min()), p1 = m.Apply({r.XMax(), r.y}), p2 = m.Apply(r.Max()), p3 = m.Apply({r.x, r.YMax()});
    Vec2 lo = glm::min(glm::min(p0, p1), glm::min(p2, p3));
    Vec2 hi = glm::max(glm::max(p0, p1), glm::max(p2, p3));
    return Rect::MinMax(lo, hi);
}

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

/// Where content sits inside a box (text, layout children).
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Share of the free space left of the content (x) and above it (y): 0, 0.5 or 1.
inline Vec2 AlignmentFactors(Alignment a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
