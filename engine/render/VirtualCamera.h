#pragma once
// The virtual-camera rig. Virtual cameras describe shots; the CameraBrain on
// the real camera shows the active virtual camera with the highest priority
// (the one activated last wins a tie), blending when the choice changes.
//
// A virtual camera with a follow target sits `cameraDistance` behind the
// target along its own view direction (its transform's forward); with a
// look-at target it turns to face it. Without targets it is where its
// transform is. Impulses (shake) and zoom punches are added on top.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::render {

class Camera;

struct CameraState {
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.f;
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    /// Distance from the follow target along the view direction (the framing distance).
    float cameraDistance = 10.f;
    float fieldOfView = 60.f;
    /// Added to the follow target's position before framing.
    Vec3 trackedObjectOffset{0.f};
    /// Seconds to close most of the gap to a moving target; 0 follows exactly.
    float followDamping = 0.f;

    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* Follow() const;
    Transform* LookAt() const;

    float CameraDistance() const { return cameraDistance; }
    void SetCameraDistance(float d) { cameraDistance = d; }

    /// Where this shot puts the camera now (advances damping by dt).
    CameraState ComputeState(float dt);
    /// Active and enabled in the open scenes.
    bool IsLive() const { return IsActiveAndEnabled(); }
    std::uint64_t ActivationStamp() const { return activation_; }

    ~VirtualCamera() override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<VirtualCamera*>& All();

private:
    Handle<GameObject> follow_, lookAt_;
    std::uint64_t activation_ = 0;
    bool hasDamped_ = false;
    Vec3 damped_{0.f};
};

/// Drives a Camera on the same object from the virtual cameras.
class CameraBrain : public Component {
public:
    /// Seconds of a cut's blend (ease in and out); 0 cuts.
    float blendTime = 0.5f;
    /// Blends and damping follow game time unless this is set.
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blendLeft_ > 0; }
    const CameraState& Output() const { return output_; }

    /// Picks the shot, blends and writes the camera (the render system calls it before drawing).
    void UpdateRig(float gameDt, float realDt);
    ~CameraBrain() override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<CameraBrain*>& All();
    /// The priority winner among the live virtual cameras; nullptr when none.
    static VirtualCamera* Choose();

private:
    Handle<VirtualCamera> active_;
    CameraState from_;
    float blendLeft_ = 0;
    bool hasOutput_ = false;
    CameraState output_;
};

/// A shake source: GenerateImpulse(force) shakes every brain's camera for `duration` seconds.
class CameraImpulseSource : public Component {
public:
    /// Offset in world units at force 1.
    float amplitude = 0.5f;
    float duration = 0.3f;
    float frequency = 18.f;
    void GenerateImpulse(float force = 1.f);
};

/// A zoom punch feedback: Play() narrows the field of view by `fovDelta`
/// degrees and back over `duration` seconds of real time, so it reads the
/// same during slow motion.
class CameraZoomPunch : public Component {
public:
    float fovDelta = -8.f;
    float duration = 0.35f;
    void Play();
    bool IsPlaying() const;
};

/// The shake offset and field-of-view change all impulses and punches add now.
Vec3 CameraShakeOffset(const Quat& cameraRotation);
float CameraZoomOffset();
/// Forgets running impulses and punches (between tests).
void ResetCameraEffects();

}  // namespace engine::render
