/*
 * Keeps a table of callbacks by name, which can be run directly or attached to a button's click
 * event. Operations have to be added before they are bound, because Bind looks the name up at once
 * and attaches nothing when it is missing.
 */
#include "engine/ui/Operations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

void Operations::Add(const std::string& name, std::function<void()> fn) {
    if (ops_.count(name)) Log::Warning(owner_ + ": operation '" + name + "' registered twice; the later one is kept");
    ops_[name] = std::move(fn);
}

// The names come out sorted, since the map orders its keys.
std::vector<std::string> Operations::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : ops_) out.push_back(k);
    return out;
}

bool Operations::Invoke(const std::string& name) const {
    auto it = ops_.find(name);
    if (it == ops_.end()) {
        Log::Error(owner_ + ": no operation named '" + name + "'");
        return false;
    }
    // An operation registered with an empty function counts as found: nothing runs and the result
    // is still true.
    if (it->second) it->second();
    return true;
}

bool Operations::Bind(Button* button, const std::string& name) {
    if (!button) {
        Log::Error(owner_ + ": cannot bind operation '" + name + "': no button");
        ++failures_;
        return false;
    }
    auto it = ops_.find(name);
    if (it == ops_.end()) {
        Log::Error(owner_ + ": button '" + button->GetGameObject().Name() + "' is bound to unknown operation '" + name + "'");
        ++failures_;
        return false;
    }
    button->onClick.Add(it->second);
    return true;
}

}  // namespace engine::ui
