#pragma once
// Draws an arrow (a ray with a two-line head) as debug lines: a line object
// (a line renderer) that lives for the frame it was asked in, so the renderer
// draws it once.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Halvorin::Utils {

class DrawArrow {
public:
    struct Segment {
        engine::Vec3 from, to;
    };
    /// The ray and the two head lines.
    static std::array<Segment, 3> Segments(const engine::Vec3& pos, const engine::Vec3& direction,
                                           float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.f);

    // There is no editor scene view: gizmo arrows are drawn as debug lines in the gizmo colour.
    static engine::GameObject* ForGizmo(const engine::Vec3& pos, const engine::Vec3& direction,
                                        float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.f);
    static engine::GameObject* ForGizmo(const engine::Vec3& pos, const engine::Vec3& direction,
                                        const engine::Color& color, float arrowHeadLength = 0.25f,
                                        float arrowHeadAngle = 20.f);
    static engine::GameObject* ForDebug(const engine::Vec3& pos, const engine::Vec3& direction,
                                        float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.f);
    static engine::GameObject* ForDebug(const engine::Vec3& pos, const engine::Vec3& direction,
                                        const engine::Color& color, float arrowHeadLength = 0.25f,
                                        float arrowHeadAngle = 20.f);

    static engine::Color gizmoColor;
    /// Width of the debug lines in world units.
    static float lineWidth;
};

}  // namespace Halvorin::Utils
