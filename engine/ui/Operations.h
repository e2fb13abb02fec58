#pragma once
// Named operations of a screen's controller, so a screen builder can wire a
// button to "OnOkButton" by name. Binding an unknown name is an error when the
// screen is built: it is logged, counted and wires nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {

class Button;

class Operations {
public:
    explicit Operations(std::string owner = "screen") : owner_(std::move(owner)) {}

    void Add(const std::string& name, std::function<void()> fn);
    /// An operation of `target` that does nothing once the target is gone.
    template <typename T>
    void Add(const std::string& name, T* target, void (T::*fn)()) {
        Handle<T> h(target);
        Add(name, [h, fn] {
            if (T* t = h.Get()) (t->*fn)();
        });
    }
    bool Has(const std::string& name) const { return ops_.count(name) != 0; }
    std::vector<std::string> Names() const;

    /// Runs the operation; an unknown name logs an error and returns false.
    bool Invoke(const std::string& name) const;
    /// Adds the operation to the button's click listeners; an unknown name (or
    /// no button) logs an error, counts a failure and returns false.
    bool Bind(Button* button, const std::string& name);
    /// Bindings that failed so far (a screen builder checks it is 0).
    int Failures() const { return failures_; }

private:
    std::string owner_;
    std::map<std::string, std::function<void()>> ops_;
    int failures_ = 0;
};

}  // namespace engine::ui
