#pragma once
// The real camera: perspective (or orthographic) projection, clear colour or
// sky, culling by layer, and conversions between the world and the screen.
// Screen points are window pixels with the origin at the top-left (as the
// pointer and the 2D pass use them); z is the distance in front of the camera.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine::render {

enum class CameraClear : std::uint8_t { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Cameras draw in increasing depth; the main camera is the first tagged "MainCamera".
    float depth = 0.f;
    /// Normalised viewport (x, y, width, height), origin top-left.
    Vec4 rect{0, 0, 1, 1};

    render::PixelRect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// `screen.z` is the distance from the camera along its forward axis.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    /// Viewport points: (0,0) top-left to (1,1) bottom-right, z as above.
    Vec3 WorldToViewportPoint(const Vec3& world) const;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* Main();
    /// Every enabled camera, in depth order.
    static std::vector<Camera*> AllCameras();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The scene's light: one directional light, travelling along its forward axis.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.f;
    /// Layers it lights; others get ambient light only (the unlit UI preview layer, for one).
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool shadows = true;
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The enabled light that was enabled last; nullptr when none.
    static Light* Main();
};

/// Scene-wide look: sky, ambient light and the ground plane that shadows fall on.
class RenderSettings {
public:
    static std::shared_ptr<class Material> Skybox();
    static void SetSkybox(std::shared_ptr<class Material> sky);
    static Color AmbientLight();
    static void SetAmbientLight(const Color& c);
    /// Shadows are cast onto the horizontal plane at this height.
    static float ShadowPlaneHeight();
    static void SetShadowPlaneHeight(float y);
    static Color ShadowColor();
    static void SetShadowColor(const Color& c);
    /// Back to the defaults (between tests and scenes).
    static void Reset();
};

}  // namespace engine::render
