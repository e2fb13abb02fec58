/*
 * Turns a position and a direction into three segments and shows them through a short-lived line
 * object. Every ForGizmo and ForDebug overload ends in the ForDebug that takes a colour, which
 * gets its geometry from Segments. The gizmo colour and the line width are static and so shared by
 * all callers.
 */
#include "app/util/DrawArrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"

namespace Halvorin::Utils {

engine::Color DrawArrow::gizmoColor = engine::Color::White();
float DrawArrow::lineWidth = 0.02f;

std::array<DrawArrow::Segment, 3> DrawArrow::Segments(const engine::Vec3& pos, const engine::Vec3& direction,
                                                       float arrowHeadLength, float arrowHeadAngle) {
    using namespace engine;
    Vec3 tip = pos + direction;
    Quat look = math::LookRotation(direction);
    // The head lines are the shaft's direction turned by 180 degrees plus or minus the head angle,
    // so they point back from the tip. With length 0.25 and angle 20, each ends about 0.235 behind
    // the tip and 0.086 to the side, however long the shaft is.
    Vec3 right = look * math::Euler(0.f, 180.f + arrowHeadAngle, 0.f) * math::kForward;
    Vec3 left = look * math::Euler(0.f, 180.f - arrowHeadAngle, 0.f) * math::kForward;
    return {Segment{pos, tip}, Segment{tip, tip + right * arrowHeadLength}, Segment{tip, tip + left * arrowHeadLength}};
}

engine::GameObject* DrawArrow::ForGizmo(const engine::Vec3& pos, const engine::Vec3& direction, float len,
                                        float angle) {
    return ForDebug(pos, direction, gizmoColor, len, angle);
}

engine::GameObject* DrawArrow::ForGizmo(const engine::Vec3& pos, const engine::Vec3& direction,
                                        const engine::Color& color, float len, float angle) {
    // The colour is kept, so later ForGizmo calls without one use it too.
    gizmoColor = color;
    return ForDebug(pos, direction, color, len, angle);
}

engine::GameObject* DrawArrow::ForDebug(const engine::Vec3& pos, const engine::Vec3& direction, float len,
                                        float angle) {
    return ForDebug(pos, direction, engine::Color::White(), len, angle);
}

// Returns null when no engine is running. Callers must not keep the pointer beyond the frame, as
// the object is destroyed by the delayed call below.
engine::GameObject* DrawArrow::ForDebug(const engine::Vec3& pos, const engine::Vec3& direction,
                                        const engine::Color& color, float len, float angle) {
    if (!engine::Engine::TryGet()) return nullptr;
    auto segs = Segments(pos, direction, len, angle);
    engine::GameObject* go = engine::GameObject::Create("DebugArrow");
    auto* line = go->AddComponent<engine::render::LineRenderer>();
    line->useWorldSpace = true;
    line->startColor = line->endColor = color;
    line->startWidth = line->endWidth = lineWidth;
    // One polyline: along the ray, out along one head line and back, then the other.
    line->SetPositions({segs[0].from, segs[0].to, segs[1].to, segs[0].to, segs[2].to});
    // A debug line lasts one frame: it is drawn this frame and goes before the next one draws.
    engine::DelayedCall(go, 0.f, [go] { engine::Destroy(go); }, true);
    return go;
}

}  // namespace Halvorin::Utils
