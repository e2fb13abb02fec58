/*
 * Runs one object's state machine on top of a shared, read-only controller. Callers set parameters
 * by name or hash; Advance then moves the clip time, fires the events in the stretch covered and
 * lets TryTransition test the parameters. SetController, Play and taken transitions all go through
 * Enter, which resets the clock and the event cursor. Event methods may call back into the same
 * animator, so entries_ is compared after each one to notice a change of state.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {
// Just below zero because FireEvents leaves out its lower bound: with a cursor of exactly 0, an
// event at 0 would be skipped.
constexpr double kEntryCursor = -1e-9;  // events at time 0 fire on entry
constexpr int kMaxPassesPerStep = 64;   // a tiny looping clip under a long frame
const std::string kNoState;
}  // namespace

// The copy shares the controller and continues from the same state, time and parameter values.
// Registration is not copied: the new object is not in the system's list until its own OnEnable.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controller_(other.controller_), values_(other.values_),
      state_(other.state_), time_(other.time_), eventCursor_(other.eventCursor_) {}

// Also freed without its teardown (its scene dropped it): never left in the pass.
Animator::~Animator() {
    if (!registered_) return;
    // Uses Find, not Install: the engine may already be gone, and a destructor must not create a
    // new system.
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
}

void Animator::Awake() { AnimationSystem::Install(); }
void Animator::OnEnable() {
    AnimationSystem::Install().Add(this);
    registered_ = true;
}
// May run twice, since OnDestroy calls it too; registered_ turns the second call into a no-op.
void Animator::OnDisable() {
    if (registered_) AnimationSystem::Install().Remove(this);
    registered_ = false;
}
void Animator::OnDestroy() { OnDisable(); }

// values_ is refilled in the controller's parameter order, so one index serves both lists. With
// nullptr, state_ stays -1 and Advance does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    Enter(controller_->DefaultState());
}

bool Animator::SetController(const std::string& path) {
    auto c = AnimatorController::Load(path);
    // A failed load passes nullptr on, so the previous controller is cleared as well.
    SetController(c);
    return c != nullptr;
}

// Logs once per hash for the life of this animator, so a bad name used every frame does not flood
// the log. Key 0 stands for the missing controller.
void Animator::Warn(int hash, const std::string& text) const {
    if (warned_.insert(hash).second) {
        const std::string who = HasGameObject() ? GetGameObject().Name() : std::string("?");
        Log::Warning("Animator on '" + who + "': " + text);
    }
}

// Turns a hash into an index into values_, or -1 after a warning. Setters then do nothing and
// getters return 0 or false, so a wrong name or type never reaches values_.
int Animator::Index(int hash, ParameterType wanted, const char* op) const {
    if (!controller_) {
        Warn(0, "has no controller");
        return -1;
    }
    const int i = controller_->FindParameter(hash);
    if (i < 0) {
        Warn(hash, std::string(op) + ": no such parameter (hash " + std::to_string(hash) + ")");
        return -1;
    }
    if (controller_->Parameters()[i].type != wanted) {
        Warn(hash, std::string(op) + ": parameter '" + controller_->Parameters()[i].name + "' has another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(int hash, float value) {
    if (int i = Index(hash, ParameterType::Float, "SetFloat"); i >= 0) values_[i] = value;
}
float Animator::GetFloat(int hash) const {
    const int i = Index(hash, ParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i] : 0.f;
}
void Animator::SetInteger(int hash, int value) {
    if (int i = Index(hash, ParameterType::Int, "SetInteger"); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(int hash) const {
    const int i = Index(hash, ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetBool(int hash, bool value) {
    if (int i = Index(hash, ParameterType::Bool, "SetBool"); i >= 0) values_[i] = value ? 1.f : 0.f;
}
bool Animator::GetBool(int hash) const {
    const int i = Index(hash, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[i] != 0.f;
}
void Animator::SetTrigger(int hash) {
    if (int i = Index(hash, ParameterType::Trigger, "SetTrigger"); i >= 0) values_[i] = 1.f;
}
void Animator::ResetTrigger(int hash) {
    if (int i = Index(hash, ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i] = 0.f;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = Index(StringToHash(name), ParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && values_[i] != 0.f;
}

void Animator::Play(const std::string& state) {
    if (!controller_) {
        Warn(0, "has no controller");
        return;
    }
    const int s = controller_->FindState(StringToHash(state));
    if (s < 0) {
        Warn(StringToHash(state), "Play: no state '" + state + "'");
        return;
    }
    Enter(s);
}

const std::string& Animator::CurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->States()[state_].name : kNoState;
}
int Animator::CurrentStateHash() const { return controller_ && state_ >= 0 ? controller_->States()[state_].hash : 0; }
float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0.f;
    // Not wrapped or capped: 3 seconds into a clip of length 2 gives 1.5, and a clip that does not
    // loop also goes on past 1. The controller's loader guarantees a length above 0.
    return static_cast<float>(time_ / controller_->States()[state_].length);
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0;
    eventCursor_ = kEntryCursor;
    // Counted even when the same state is entered again, which comparing state_ could not reveal.
    ++entries_;
    if (Engine* e = Engine::TryGet()) entryFrame_ = e->FrameCount();
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& st = controller_->States()[state_];
    const bool entered = Engine::TryGet() && Engine::TryGet()->FrameCount() == entryFrame_;
    // In the entry frame the step is 0, yet events at time 0 still fire because the cursor lies
    // below 0. A negative speed counts as 0, so time never runs backwards.
    const double step = entered ? 0.0 : double(dt) * std::max(0.f, speed) * st.speed;
    const double from = eventCursor_;
    time_ += step;
    const std::uint64_t entry = entries_;
    FireEvents(from, time_);
    // Going on would overwrite the new state's cursor with the old time, or test transitions
    // without a controller.
    if (entry != entries_ || !controller_) return;  // an event switched the state or cleared the controller
    eventCursor_ = time_;
    TryTransition();
}

void Animator::FireEvents(double from, double to) {
    const AnimatorState& st = controller_->States()[state_];
    if (st.events.empty() || to <= from) return;
    const double len = st.length;
    const std::uint64_t entry = entries_;
    // Passes of the clip touched by (from, to]; a clip that does not loop has one.
    int firstPass = st.loop ? std::max(0, static_cast<int>(std::floor(from / len))) : 0;
    // With length 1, from 0.9 and to 2.1, passes 0 to 2 are walked, and an event at 0.5 fires
    // once, at 1.5. On entry the cursor floors to pass -1, which is why the first pass is held at
    // 0.
    int lastPass = st.loop ? static_cast<int>(std::floor(to / len)) : 0;
    // Events beyond the cap are dropped, not postponed, since Advance then moves the cursor to the
    // full time.
    lastPass = std::min(lastPass, firstPass + kMaxPassesPerStep);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& e : st.events) {
            const double at = pass * len + e.time;
            // The lower bound is excluded and the upper included, so an event exactly at the end
            // of one step does not fire again in the next.
            if (at <= from || at > to) continue;
            MethodRegistry::Send(GetGameObject(), e.function);
            // Must come before st or its events are used again: the call may have replaced the
            // controller that owns them.
            if (entry != entries_ || !controller_) return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // The small tolerance absorbs float rounding. An exitTime of 0.75 on a clip of length 2 is met
    // from 1.5 seconds on, and stays met on later passes.
    if (t.hasExitTime && NormalizedTime() + 1e-6f < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0.f; break;
            case ConditionMode::IfNot: ok = v == 0.f; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            // The threshold is rounded to a whole number, so 2.6 compares as 3.
            case ConditionMode::Equals: ok = static_cast<int>(v) == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEqual: ok = static_cast<int>(v) != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Within each group the first match in the controller's order wins, so the order of transitions is
// their priority. An any-state transition may lead back into the current state and restart it.
void Animator::TryTransition() {
    const auto& transitions = controller_->Transitions();
    const AnimatorTransition* taken = nullptr;
    for (const auto& t : transitions)
        if (t.from == AnimatorTransition::kAnyState && ConditionsHold(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : transitions)
            if (t.from == state_ && ConditionsHold(t)) {
                taken = &t;
                break;
            }
    if (!taken) return;
    for (const auto& c : taken->conditions)
        if (controller_->Parameters()[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0.f;
    // The new state's events wait for the next Advance, as this one has already fired its events.
    Enter(taken->to);
}

}  // namespace engine::anim
