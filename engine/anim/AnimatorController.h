#pragma once
// An animator controller asset: parameters, states and transitions, loaded from
// JSON by resource path and shared read-only.
//
//   {
//     "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                    {"name": "Sit", "type": "trigger"}],
//     "defaultState": "Idle",                     // optional: the first state
//     "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1,
//                 "events": [{"time": 0.25, "function": "TriggerOnShoot"}]}],
//     "transitions": [{"from": "Any", "to": "Sit",
//                      "conditions": [{"parameter": "Sit", "mode": "If"}],
//                      "exitTime": 0.9}]          // optional: normalised time to wait for
//   }
//
// Parameter types: float, int, bool, trigger. Condition modes: If and IfNot
// (bool, trigger), Greater and Less (float, int), Equals and NotEqual (int).
// "from": "Any" is checked before the current state's own transitions. A
// transition needs a condition or an exit time.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.f;  // bools and triggers: 0 or 1
};

struct ClipEvent {
    float time = 0.f;  // seconds into the clip
    std::string function;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.f;  // seconds of one pass
    bool loop = true;
    float speed = 1.f;
    std::vector<ClipEvent> events;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int parameter = 0;  // index into the parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.f;
};

class AnimatorController {
public:
    /// Loads (and caches) the asset at a resource path; nullptr, logged, when it is missing or invalid.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    /// Validates `json`; on the first bad field logs an error naming `source` and the field, and returns nullptr.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, const std::string& source);

    const std::string& Source() const { return source_; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

    int FindState(int hash) const;
    int FindParameter(int hash) const;

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
    std::unordered_map<int, int> stateByHash_;
    std::unordered_map<int, int> parameterByHash_;
};

/// Stable 32-bit hash of a state or parameter name (FNV-1a).
int StringToHash(const std::string& name);

}  // namespace engine::anim
