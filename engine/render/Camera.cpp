/*
 * Turns camera settings into matrices and converts between world and screen points, and keeps the
 * lists of enabled cameras and lights as well as the scene-wide render settings. Conversions to
 * the screen and rays back from it share PixelRect and the same two matrices, so they stay inverse
 * to each other. Components enter their list in OnEnable and leave it in OnDisable or on
 * destruction; the lists do not own them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"

namespace engine::render {
namespace {
// Function-local statics are built on first use, so static initialisation order does not matter.
std::vector<Camera*>& Cams() {
    static std::vector<Camera*> l;
    return l;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> l;
    return l;
}
template <typename T>
void Remove(std::vector<T*>& l, T* p) {
    auto it = std::find(l.begin(), l.end(), p);
    // A missing pointer is fine: the destructor calls this again after OnDisable has removed it.
    if (it != l.end()) l.erase(it);
}
struct Settings {
    std::shared_ptr<Material> sky;
    Color ambient{0.4f, 0.4f, 0.45f, 1.f};
    float shadowY = 0.f;
    Color shadow{0.f, 0.f, 0.f, 0.3f};
};
Settings& RS() {
    static Settings s;
    return s;
}
}  // namespace

render::PixelRect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // On a 1080 x 1920 screen, rect {0, 0.5, 1, 0.5} gives {0, 960, 1080, 960}, the lower half.
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}
float Camera::Aspect() const {
    auto r = PixelRect();
    // A zero-height viewport falls back to 1 to avoid dividing by zero.
    return r.h > 0 ? r.w / r.h : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Looking along +Z with +X to the right: mirror Z into the -Z view space GL expects.
    Mat4 rigid = glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The inverse takes world to camera space, then the mirror is applied: a point 5 ahead goes
    // from z 5 to z -5.
    return glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::inverse(rigid);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Near stays above zero and far beyond near, otherwise the projection would divide by zero.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        // Half sizes: orthographicSize 5 with aspect 0.5 shows 10 units in height and 5 in width.
        float h = orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 1.f, 179.f) * math::kDeg2Rad, aspect, n, f);
}
Mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    auto r = PixelRect();
    Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(p, 1.f);
    float dist = glm::dot(p - GetTransform().Position(), GetTransform().Forward());
    // A point in the eye's plane has no perspective projection, so the viewport centre stands in
    // for it.
    if (std::abs(clip.w) < 1e-9f) return {r.x + r.w * 0.5f, r.y + r.h * 0.5f, dist};
    Vec3 ndc = Vec3(clip) / clip.w;
    // Y is flipped: ndc.y 1 maps to the top edge. Behind a perspective camera x and y come out
    // mirrored, so check for a negative z.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.w, r.y + (0.5f - ndc.y * 0.5f) * r.h, dist};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& p) const {
    auto r = PixelRect();
    Vec3 s = WorldToScreenPoint(p);
    return {r.w > 0 ? (s.x - r.x) / r.w : 0, r.h > 0 ? (s.y - r.y) / r.h : 0, s.z};
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    auto r = PixelRect();
    // Undoes the viewport mapping: x 270 in a width of 1080 gives 0.25 * 2 - 1 = -0.5.
    float nx = r.w > 0 ? ((s.x - r.x) / r.w) * 2 - 1 : 0;
    float ny = r.h > 0 ? 1 - ((s.y - r.y) / r.h) * 2 : 0;
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Unprojects the same pixel at both depth ends; the line between them is the ray.
    Vec4 a = inv * Vec4(nx, ny, -1, 1), b = inv * Vec4(nx, ny, 1, 1);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    Vec3 d = pb - pa;
    float len = glm::length(d);
    return {pa, len > 1e-9f ? d / len : GetTransform().Forward()};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    Ray ray = ScreenPointToRay({s.x, s.y});
    const Vec3 fwd = GetTransform().Forward(), eye = GetTransform().Position();
    if (orthographic) {
        // Ray origin sits on the near plane; move along the forward axis to the asked distance.
        float along = glm::dot(ray.origin - eye, fwd);
        return ray.origin + fwd * (s.z - along);
    }
    float cosA = glm::dot(ray.direction, fwd);
    if (std::abs(cosA) < 1e-6f) return eye;
    // s.z is measured along the forward axis, so an oblique ray must go further: z 10 at 60
    // degrees off axis needs 10 / 0.5 = 20.
    return eye + ray.direction * (s.z / cosA);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    // Walks in the order of enabling; depth plays no part in the choice.
    for (auto* c : Cams()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (auto* c : Cams())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// The destructors also unlist: a component freed without its teardown (its
// scene dropped it) must not stay behind in the lists.
Camera::~Camera() { Remove(Cams(), this); }
// Relies on enabling and disabling taking turns, since Remove takes out a single entry.
void Camera::OnEnable() { Cams().push_back(this); }
void Camera::OnDisable() { Remove(Cams(), this); }

Light::~Light() { Remove(Lights(), this); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { Remove(Lights(), this); }
// When the last light is disabled, the one enabled before it takes over.
Light* Light::Main() { return Lights().empty() ? nullptr : Lights().back(); }

std::shared_ptr<Material> RenderSettings::Skybox() { return RS().sky; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { RS().sky = std::move(sky); }
Color RenderSettings::AmbientLight() { return RS().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { RS().ambient = c; }
float RenderSettings::ShadowPlaneHeight() { return RS().shadowY; }
void RenderSettings::SetShadowPlaneHeight(float y) { RS().shadowY = y; }
Color RenderSettings::ShadowColor() { return RS().shadow; }
void RenderSettings::SetShadowColor(const Color& c) { RS().shadow = c; }
// Assigning a fresh Settings restores all fields and releases the shared sky material.
void RenderSettings::Reset() { RS() = Settings{}; }

namespace {
const RunState::Registrar kRunStateReset{"render settings", &RenderSettings::Reset};
}  // namespace

}  // namespace engine::render
