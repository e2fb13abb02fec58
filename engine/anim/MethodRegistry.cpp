/*
 * Maps method names to type-tagged callers in one process-wide table and runs the matching ones on
 * a game object's components. Send prefers the caller registered for a component's exact type and
 * otherwise lets each caller's own type check decide. A method that throws is logged and still
 * counts as called, so one failure does not keep the remaining components from their turn.
 */
#include "engine/anim/MethodRegistry.h"

#include <exception>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {

struct Caller {
    std::type_index type;
    std::function<bool(Component&)> call;
};

std::unordered_map<std::string, std::vector<Caller>>& Table() {
    // Built on first use, so registrations made during static initialisation find a ready table.
    static std::unordered_map<std::string, std::vector<Caller>> table;
    return table;
}

bool CallGuarded(const Caller& caller, Component& c, const std::string& name) {
    try {
        return caller.call(c);
    } catch (const std::exception& ex) {
        Log::Exception("Method '" + name + "' on '" + c.GetGameObject().Name() + "' threw: " + ex.what());
    } catch (...) {
        Log::Exception("Method '" + name + "' on '" + c.GetGameObject().Name() + "' threw");
    }
    return true;  // it was the right receiver, it failed
}

}  // namespace

void MethodRegistry::Add(const std::string& name, std::type_index type, std::function<bool(Component&)> caller) {
    auto& list = Table()[name];
    for (auto& c : list) {
        // Replacing in place keeps one caller per type and name, which leaves Send a single exact
        // match.
        if (c.type == type) {
            c.call = std::move(caller);
            return;
        }
    }
    list.push_back({type, std::move(caller)});
}

bool MethodRegistry::IsRegistered(const std::string& name) { return Table().count(name) != 0; }

int MethodRegistry::Send(GameObject& target, const std::string& name) {
    int calls = 0;
    auto it = Table().find(name);
    if (it != Table().end()) {
        // Copies: a method may add components or register more methods.
        const std::vector<Caller> callers = it->second;
        const auto components = target.Components();
        for (const auto& c : components) {
            // Tested inside the loop, so a component that an earlier call marked for destruction
            // is skipped.
            if (c->IsDestroyPending()) continue;
            const std::type_index actual(typeid(*c));
            const Caller* exact = nullptr;
            for (const auto& caller : callers)
                if (caller.type == actual) exact = &caller;
            if (exact) {
                calls += CallGuarded(*exact, *c, name) ? 1 : 0;
                continue;
            }
            // The break after the first caller that accepts the component limits it to one call,
            // even when several of its base types registered the name.
            for (const auto& caller : callers) {
                if (CallGuarded(caller, *c, name)) {
                    ++calls;
                    break;
                }
            }
        }
    }
    if (calls == 0) Log::Warning("'" + target.Name() + "' has no receiver for '" + name + "'");
    return calls;
}

}  // namespace engine::anim
