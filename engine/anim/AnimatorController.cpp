/*
 * Turns controller JSON into a checked, read-only object that animators can share. FromJson reads
 * parameters, then states, then transitions, because transitions refer to the other two and are
 * stored with indexes instead of names. The small readers at the top throw Invalid with the path
 * of the bad field; FromJson catches it, logs it and returns nullptr, so a partly built controller
 * never gets out. Load adds a cache by path. Animator relies on the checks made here and does not
 * repeat them.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::anim {
namespace {

using nlohmann::json;

// Carries a message that names the faulty field up to FromJson, which is where it is caught.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks before calling at(), so the error names the full place, such as "states[2].name is
// missing", instead of the JSON library's own text.
const json& Field(const json& obj, const std::string& where, const char* key) {
    if (!obj.is_object() || !obj.contains(key)) throw Invalid(where + "." + key + " is missing");
    return obj.at(key);
}
std::string String(const json& obj, const std::string& where, const char* key) {
    const json& v = Field(obj, where, key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw Invalid(where + "." + key + " must be a non-empty string");
    return v.get<std::string>();
}
// A missing key gives the fallback, but a key that is present with the wrong type is an error, so
// a mistake in the file is not hidden by a default.
float Number(const json& obj, const std::string& where, const char* key, float fallback) {
    if (!obj.contains(key)) return fallback;
    const json& v = obj.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) throw Invalid(where + "." + key + " must be a number");
    return v.get<float>();
}
bool Bool(const json& obj, const std::string& where, const char* key, bool fallback) {
    if (!obj.contains(key)) return fallback;
    const json& v = obj.at(key);
    if (!v.is_boolean()) throw Invalid(where + "." + key + " must be true or false");
    return v.get<bool>();
}
const json& Array(const json& obj, const std::string& where, const char* key, bool required) {
    // Static because a reference to it is returned and must outlive the call.
    static const json empty = json::array();
    if (!obj.contains(key)) {
        if (required) throw Invalid(where + "." + key + " is missing");
        return empty;
    }
    const json& v = obj.at(key);
    if (!v.is_array()) throw Invalid(where + "." + key + " must be an array");
    return v;
}

ParameterType ParseType(const std::string& s, const std::string& where) {
    if (s == "float") return ParameterType::Float;
    if (s == "int") return ParameterType::Int;
    if (s == "bool") return ParameterType::Bool;
    if (s == "trigger") return ParameterType::Trigger;
    throw Invalid(where + ".type '" + s + "' is not float, int, bool or trigger");
}

// Flags are tested with If or IfNot, floats with Greater or Less, and ints with those two plus
// Equals and NotEqual. Floats get no equality test, since exact matches on them are unreliable.
ConditionMode ParseMode(const std::string& s, ParameterType type, const std::string& where) {
    static const std::unordered_map<std::string, ConditionMode> modes = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less},       {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    auto it = modes.find(s);
    if (it == modes.end()) throw Invalid(where + ".mode '" + s + "' is unknown");
    const ConditionMode m = it->second;
    const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
    const bool ok = flag ? (m == ConditionMode::If || m == ConditionMode::IfNot)
                         : (m == ConditionMode::Greater || m == ConditionMode::Less ||
                            (type == ParameterType::Int && (m == ConditionMode::Equals || m == ConditionMode::NotEqual)));
    if (!ok) throw Invalid(where + ".mode '" + s + "' does not fit the parameter's type");
    // IfNot passes the general check for flags, so triggers need this separate refusal. A taken
    // transition clears the triggers it tested, which has no meaning for one that was not set.
    if (type == ParameterType::Trigger && m == ConditionMode::IfNot)
        throw Invalid(where + ".mode IfNot cannot test a trigger");
    return m;
}

}  // namespace

// 32-bit FNV-1a over the bytes of the name. The same name gives the same value in every run, so
// callers may keep hashes. The cast can give a negative number, so a hash below 0 is valid and
// must not be taken as "not found".
int StringToHash(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Read as unsigned char so that bytes above 127 are not sign-extended and mix in the same way
    // on each platform.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Returns an index into the state list, not a hash; -1 means there is no such state.
int AnimatorController::FindState(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}
int AnimatorController::FindParameter(int hash) const {
    auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, const std::string& source) {
    auto c = std::make_shared<AnimatorController>();
    c->source_ = source;
    try {
        if (!j.is_object()) throw Invalid("the root must be an object");
        // The empty place means that errors at the root read like ".states is missing".
        const json& params = Array(j, "", "parameters", false);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            AnimatorParameter p;
            p.name = String(params[i], where, "name");
            p.hash = StringToHash(p.name);
            p.type = ParseType(String(params[i], where, "type"), where);
            if (params[i].contains("default")) {
                const json& d = params[i].at("default");
                // A boolean default is accepted for each parameter type and becomes 1 or 0, the
                // form in which Animator keeps flags.
                if (d.is_boolean()) p.defaultValue = d.get<bool>() ? 1.f : 0.f;
                else p.defaultValue = Number(params[i], where, "default", 0.f);
            }
            // Rounded so that an int parameter starts whole: 2.5 becomes 3, where Animator's cast
            // to int would have cut it to 2.
            if (p.type == ParameterType::Int) p.defaultValue = std::round(p.defaultValue);
            // The index is the list's size before the push, so this must run before push_back.
            // Lookups go by hash alone, so two different names with the same hash are refused here
            // too.
            if (!c->parameterByHash_.emplace(p.hash, static_cast<int>(c->parameters_.size())).second)
                throw Invalid(where + ".name '" + p.name + "' is used twice");
            c->parameters_.push_back(std::move(p));
        }

        const json& states = Array(j, "", "states", true);
        if (states.empty()) throw Invalid(".states must list at least one state");
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string where = "states[" + std::to_string(i) + "]";
            AnimatorState s;
            s.name = String(states[i], where, "name");
            s.hash = StringToHash(s.name);
            s.length = Number(states[i], where, "length", 1.f);
            // Animator divides by the length for its normalised time and for counting passes, so
            // zero must not get through.
            if (!(s.length > 0.f)) throw Invalid(where + ".length must be above 0");
            s.loop = Bool(states[i], where, "loop", true);
            s.speed = Number(states[i], where, "speed", 1.f);
            // Together with the clamp on the animator's own speed, this keeps clip time from
            // running backwards, which the event cursor depends on.
            if (s.speed < 0.f) throw Invalid(where + ".speed must not be negative");
            const json& events = Array(states[i], where, "events", false);
            for (std::size_t k = 0; k < events.size(); ++k) {
                const std::string ew = where + ".events[" + std::to_string(k) + "]";
                ClipEvent e;
                e.time = Number(events[k], ew, "time", 0.f);
                // Both ends are allowed: in a clip of length 2, an event at 2 is accepted and one
                // at 2.1 is refused.
                if (e.time < 0.f || e.time > s.length) throw Invalid(ew + ".time must lie within the clip");
                e.function = String(events[k], ew, "function");
                s.events.push_back(std::move(e));
            }
            if (!c->stateByHash_.emplace(s.hash, static_cast<int>(c->states_.size())).second)
                throw Invalid(where + ".name '" + s.name + "' is used twice");
            c->states_.push_back(std::move(s));
        }
        // Looked up only after all states are read, so the name may refer to a state anywhere in
        // the list.
        if (j.contains("defaultState")) {
            const std::string name = String(j, "", "defaultState");
            c->defaultState_ = c->FindState(StringToHash(name));
            if (c->defaultState_ < 0) throw Invalid(".defaultState '" + name + "' is not a state");
        }

        const json& transitions = Array(j, "", "transitions", false);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const std::string where = "transitions[" + std::to_string(i) + "]";
            const json& tj = transitions[i];
            AnimatorTransition t;
            const std::string from = String(tj, where, "from");
            // "Any" is reserved here: t.from keeps its initial value and no state is looked up. A
            // state with that name could be a target but not a source.
            if (from != "Any") {
                t.from = c->FindState(StringToHash(from));
                if (t.from < 0) throw Invalid(where + ".from '" + from + "' is not a state");
            }
            const std::string to = String(tj, where, "to");
            t.to = c->FindState(StringToHash(to));
            if (t.to < 0) throw Invalid(where + ".to '" + to + "' is not a state");
            if (tj.contains("exitTime")) {
                // The presence of the key counts, not its value, so an exitTime of 0 is still an
                // exit time and is enough without conditions.
                t.hasExitTime = true;
                t.exitTime = Number(tj, where, "exitTime", 0.f);
                if (t.exitTime < 0.f) throw Invalid(where + ".exitTime must not be negative");
            }
            const json& conds = Array(tj, where, "conditions", false);
            for (std::size_t k = 0; k < conds.size(); ++k) {
                const std::string cw = where + ".conditions[" + std::to_string(k) + "]";
                TransitionCondition cond;
                const std::string pname = String(conds[k], cw, "parameter");
                // Stored as an index so that Animator can read its value list directly; this works
                // because that list is filled in the same order as parameters_.
                cond.parameter = c->FindParameter(StringToHash(pname));
                if (cond.parameter < 0) throw Invalid(cw + ".parameter '" + pname + "' is not a parameter");
                cond.mode = ParseMode(String(conds[k], cw, "mode"), c->parameters_[cond.parameter].type, cw);
                // Read for each mode, but If and IfNot do not use it.
                cond.threshold = Number(conds[k], cw, "threshold", 0.f);
                t.conditions.push_back(cond);
            }
            // Without either, the transition would hold at every check and the state would be left
            // at once.
            if (t.conditions.empty() && !t.hasExitTime)
                throw Invalid(where + " needs a condition or an exitTime");
            c->transitions_.push_back(std::move(t));
        }
    } catch (const Invalid& e) {
        Log::Error("AnimatorController '" + source + "': " + e.what());
        return nullptr;
    } catch (const json::exception& e) {
        Log::Error("AnimatorController '" + source + "': " + e.what());
        return nullptr;
    }
    return c;
}

// The cache holds weak pointers, so animators using the same path share one controller, and it is
// freed when the last of them lets go. A later call then reads the file again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    static std::unordered_map<std::string, std::weak_ptr<const AnimatorController>> cache;
    if (auto hit = cache[path].lock()) return hit;
    auto j = Resources::LoadJson(path);
    if (!j) {
        Log::Error("AnimatorController '" + path + "' could not be loaded");
        return nullptr;
    }
    auto c = FromJson(*j, path);
    // Failures are not remembered, so the next call for that path tries again and logs again.
    if (c) cache[path] = c;
    return c;
}

}  // namespace engine::anim
