/*
 * Turns the enabled virtual cameras into one camera pose per brain. UpdateRig asks Choose for the
 * winning shot, evaluates it with ComputeState, blends it with the last output and writes the
 * transform and field of view, adding shake and zoom at the end. Cameras and brains enter shared
 * lists in OnEnable and leave them in OnDisable or their destructor. Impulses and punches sit in
 * lists of their own and are timed by the engine's real time, so slow motion does not stretch
 * them.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine::render {
namespace {
std::vector<VirtualCamera*>& Vcams() {
    static std::vector<VirtualCamera*> l;
    return l;
}
std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> l;
    return l;
}
// Raised at each enable, so a larger stamp means a later activation; Choose breaks priority ties
// with it.
std::uint64_t g_activation = 0;

struct Impulse {
    double start;  // real time
    float force, amplitude, duration, frequency;
};
struct Punch {
    double start;
    float delta, duration;
    // Serves as an identity to compare with; the code here does not dereference it.
    const CameraZoomPunch* owner;
};
std::vector<Impulse>& Impulses() {
    static std::vector<Impulse> l;
    return l;
}
std::vector<Punch>& Punches() {
    static std::vector<Punch> l;
    return l;
}
double Now() {
    auto* e = Engine::TryGet();
    return e ? e->RealTime() : 0.0;
}
template <typename T>
void Remove(std::vector<T*>& l, T* p) {
    // A pointer that is not listed is ignored, which matters because OnDisable and the destructor
    // both call this.
    auto it = std::find(l.begin(), l.end(), p);
    if (it != l.end()) l.erase(it);
}
// Eases from 0 to 1 with no slope at either end: 0.25 gives 0.156 and 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }
}  // namespace

void VirtualCamera::SetFollow(Transform* t) {
    follow_.Reset(t ? t->GetGameObject() : nullptr);
    // Forgets the smoothed position, so the next ComputeState starts at the new target instead of
    // gliding over from the old one.
    hasDamped_ = false;
}
void VirtualCamera::SetLookAt(Transform* t) { lookAt_.Reset(t ? t->GetGameObject() : nullptr); }
Transform* VirtualCamera::Follow() const {
    auto* g = follow_.Get();
    return g ? &g->GetTransform() : nullptr;
}
Transform* VirtualCamera::LookAt() const {
    auto* g = lookAt_.Get();
    return g ? &g->GetTransform() : nullptr;
}

CameraState VirtualCamera::ComputeState(float dt) {
    const Transform& self = GetTransform();
    CameraState s;
    s.rotation = self.Rotation();
    s.position = self.Position();
    s.fieldOfView = fieldOfView;
    if (Transform* f = Follow()) {
        Vec3 target = f->Position() + trackedObjectOffset;
        if (followDamping > 0 && hasDamped_ && dt > 0) {
            // With followDamping 0.5 and dt 0.1 the exponent is -0.92 and k about 0.6. The
            // exponential makes two half steps close the same gap as one full step, so the feel
            // does not depend on the frame rate.
            float k = 1.f - std::exp(-dt * 4.6f / followDamping);  // ~99% of the gap in followDamping seconds
            damped_ = damped_ + (target - damped_) * k;
        } else {
            damped_ = target;
        }
        hasDamped_ = true;
        // Uses the transform's own rotation, before the look-at step below replaces it, so looking
        // at something turns the camera but does not move it.
        s.position = damped_ - (s.rotation * math::kForward) * cameraDistance;
    }
    if (Transform* l = LookAt()) {
        Vec3 d = l->Position() - s.position;
        // A target right at the camera gives no direction to turn to, so the rotation is kept.
        if (glm::length(d) > 1e-5f) s.rotation = math::LookRotation(d, math::kUp);
    }
    return s;
}

// The destructors also unlist: a component freed without its teardown (its
// scene dropped it) must not stay behind in the lists.
VirtualCamera::~VirtualCamera() { Remove(Vcams(), this); }
void VirtualCamera::OnEnable() {
    activation_ = ++g_activation;
    hasDamped_ = false;
    Vcams().push_back(this);
}
void VirtualCamera::OnDisable() { Remove(Vcams(), this); }
const std::vector<VirtualCamera*>& VirtualCamera::All() { return Vcams(); }

VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    for (auto* v : Vcams()) {
        if (!v->IsLive()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationStamp() > best->ActivationStamp()))
            best = v;
    }
    return best;
}

void CameraBrain::UpdateRig(float gameDt, float realDt) {
    const float dt = ignoreTimeScale ? realDt : gameDt;
    Camera* cam = GetComponent<Camera>();
    VirtualCamera* chosen = Choose();
    if (chosen != active_.Get()) {
        // Blend from wherever the camera is now, also when a blend was under way.
        from_ = hasOutput_ ? output_ : (chosen ? chosen->ComputeState(0) : output_);
        // A change of shot during a blend starts a full blendTime again. Without an earlier
        // output, or with blendTime 0, the new shot is shown at once.
        blendLeft_ = (hasOutput_ && blendTime > 0 && chosen) ? blendTime : 0.f;
        active_.Reset(chosen);
    }
    // Every live shot keeps its damping current, so a cut to it lands where it should be.
    for (auto* v : Vcams())
        if (v->IsLive() && v != chosen) v->ComputeState(dt);
    if (!chosen) return;  // nothing drives the camera: it stays where it was
    // The loop above skips the chosen shot because this call advances its damping; doing both
    // would move it by dt twice.
    CameraState target = chosen->ComputeState(dt);
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.f, blendLeft_ - dt);
        // With blendTime 0.5 and 0.375 left, the linear progress is 0.25 and the eased t is 0.156.
        float t = SmoothStep(1.f - blendLeft_ / blendTime);
        target.position = math::Lerp(from_.position, target.position, t);
        target.rotation = glm::slerp(from_.rotation, target.rotation, t);
        target.fieldOfView = math::Lerp(from_.fieldOfView, target.fieldOfView, t);
    }
    // Stored before shake and zoom are added, so a later blend starts from the plain pose and not
    // from a shaken one.
    output_ = target;
    hasOutput_ = true;
    Transform& tr = GetTransform();
    tr.SetPositionAndRotation(output_.position + render::CameraShakeOffset(output_.rotation), output_.rotation);
    if (cam) cam->fieldOfView = std::clamp(output_.fieldOfView + render::CameraZoomOffset(), 1.f, 179.f);
}

CameraBrain::~CameraBrain() { Remove(Brains(), this); }
void CameraBrain::OnEnable() {
    Brains().push_back(this);
    hasOutput_ = false;
    active_.Reset();
}
void CameraBrain::OnDisable() { Remove(Brains(), this); }
const std::vector<CameraBrain*>& CameraBrain::All() { return Brains(); }

void CameraImpulseSource::GenerateImpulse(float force) {
    // Written as a negation so that a NaN force is refused too. The duration must be positive
    // because CameraShakeOffset divides by it.
    if (!(force > 0) || duration <= 0) return;
    Impulses().push_back({Now(), force, amplitude, duration, frequency});
}

void CameraZoomPunch::Play() {
    if (duration <= 0) return;
    auto& l = Punches();
    std::erase_if(l, [&](const Punch& p) { return p.owner == this; });  // a replay restarts it
    l.push_back({Now(), fovDelta, duration, this});
}
bool CameraZoomPunch::IsPlaying() const {
    double now = Now();
    for (auto& p : Punches())
        if (p.owner == this && now - p.start < p.duration) return true;
    return false;
}

Vec3 CameraShakeOffset(const Quat& rot) {
    const double now = Now();
    auto& l = Impulses();
    // Expired impulses go first, since past its duration an impulse's squared decay would grow
    // again. The result depends on the clock alone, so several brains can ask within one frame
    // without advancing the shake.
    std::erase_if(l, [&](const Impulse& i) { return now - i.start >= i.duration; });
    Vec3 sum{0.f};
    for (auto& i : l) {
        float t = static_cast<float>(now - i.start);
        float decay = 1.f - t / i.duration;
        float w = 2 * math::kPi * i.frequency * t;
        // Two unrelated frequencies give a shake that does not look like a swing.
        Vec3 local{std::sin(w), std::sin(w * 1.37f + 1.f), 0};
        // The offset lies in the camera's right and up plane, turned into world space by rot.
        // Squaring the decay leaves a quarter of the strength at half time.
        sum += rot * local * (i.force * i.amplitude * decay * decay);
    }
    return sum;
}
float CameraZoomOffset() {
    const double now = Now();
    auto& l = Punches();
    std::erase_if(l, [&](const Punch& p) { return now - p.start >= p.duration; });
    float sum = 0;
    // Half a sine wave: nothing at the start and end, the full delta in the middle. A delta of -8
    // gives about -5.7 a quarter of the way through.
    for (auto& p : l) sum += p.delta * std::sin(math::kPi * static_cast<float>(now - p.start) / p.duration);
    return sum;
}
void ResetCameraEffects() {
    Impulses().clear();
    Punches().clear();
}

namespace {
// Impulses carry the start time of an engine that is gone.
const RunState::Registrar kRunStateReset{"camera impulses", &render::ResetCameraEffects};
}  // namespace

}  // namespace engine::render
