#pragma once
// Runs an animator controller's state machine for its object: parameters,
// triggers, transitions and clip events. Headless and windowed runs use the
// same machine; the renderer reads the current state, its normalised time and
// the parameters to pose procedural models.
//
// Each frame (in the animation system's pass, after Update): the current state's
// time advances (not in the frame the state was entered in, as with tweens, so
// an event at clip time t fires in the first frame whose game time is t past
// the entry) by the frame's game time x speed x the state's speed, and the
// clip events passed on the way call their method (MethodRegistry) on the
// components of this object, once per pass of the clip; then at most one
// transition is taken (any-state transitions first). A taken transition
// consumes the triggers it tested; a trigger nobody tests stays set.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine::anim {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    /// Starts the controller in its default state (time 0). nullptr clears it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Loads by resource path; false (logged) when it cannot be used.
    bool SetController(const std::string& path);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    /// Set and not yet consumed.
    bool IsTriggerSet(const std::string& name) const;

    /// Switches to `state` at once, from the start of its clip.
    void Play(const std::string& state);

    /// The current state's name (empty without a controller).
    const std::string& CurrentStateName() const;
    int CurrentStateHash() const;
    bool IsInState(const std::string& state) const { return CurrentStateHash() == StringToHash(state) && Controller(); }
    /// Seconds into the current state.
    float StateTime() const { return static_cast<float>(time_); }
    /// Passes of the current clip so far (1.5 = half way through the second pass).
    float NormalizedTime() const;

    /// Playback speed of the whole animator (0 holds it).
    float speed = 1.f;

    /// One step of the state machine; the animation system calls it each frame.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Index(int hash, ParameterType wanted, const char* op) const;
    void Enter(int state);
    void FireEvents(double from, double to);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void TryTransition();
    void Warn(int hash, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; bools and triggers as 0 or 1
    int state_ = -1;
    double time_ = 0.0;
    double eventCursor_ = 0.0;  // clip time up to which events have fired (exclusive below, inclusive at entry)
    std::uint64_t entries_ = 0;  // counts state entries, so an event that switches state stops the walk
    std::uint64_t entryFrame_ = ~0ull;
    bool registered_ = false;
    mutable std::unordered_set<int> warned_;
};

}  // namespace engine::anim
