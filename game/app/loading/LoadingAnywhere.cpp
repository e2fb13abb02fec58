/*
 * Keeps a cache of overlays by template path and one current path, both in a single State shared
 * by the static methods. Show has Init build the overlay if needed, finds it with Lookup, marks it
 * current and then shows it; Hide clears the mark and forwards the request. Where there is no
 * overlay to act on, the callback is called directly so that the caller can go on.
 */
#include "app/loading/LoadingAnywhere.h"

#include <unordered_map>

#include "app/loading/ILoadingScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"

namespace Halvorin::Utils {

namespace {

// An overlay is a component implementing ILoadingScreen; the handle tells
// whether it still exists before the interface is used.
struct CachedOverlay {
    engine::Handle<engine::Component> component;
    // The same object as component, seen through the interface. It is a raw pointer that cannot
    // tell when the object is gone, so read it through Get.
    ILoadingScreen* overlay = nullptr;
    ILoadingScreen* Get() const { return component ? overlay : nullptr; }
};

struct State {
    float minimumLoadTime = 0;
    std::unordered_map<std::string, CachedOverlay> cache;
    std::string currentPath;  // the overlay being shown; empty: none
};

// A function-local static is built on first use, so static initialisers in other files can call in
// here at any point.
State& S() {
    static State s;
    return s;
}

ILoadingScreen* Lookup(const std::string& path) {
    auto it = S().cache.find(path);
    if (it == S().cache.end()) return nullptr;
    ILoadingScreen* o = it->second.Get();
    if (!o) S().cache.erase(it);  // its object is gone (a fresh engine): built again on next use
    return o;
}

}  // namespace

float LoadingAnywhere::MinimumLoadTime() { return S().minimumLoadTime; }
void LoadingAnywhere::SetMinimumLoadTime(float seconds) { S().minimumLoadTime = seconds; }
bool LoadingAnywhere::Loading() { return !S().currentPath.empty(); }

void LoadingAnywhere::Init(const std::string& path) {
    if (Lookup(path)) return;
    // Without an engine this returns silently; Show then finds nothing in the cache and answers
    // its caller.
    if (!engine::Engine::TryGet()) return;
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Error("LoadingAnywhere: no loading screen template at '" + path + "'");
        return;
    }
    engine::GameObject* go = engine::Resources::Instantiate(path);
    if (!go) {
        engine::Log::Error("LoadingAnywhere: the template '" + path + "' could not be built");
        return;
    }
    ILoadingScreen* overlay = nullptr;
    engine::Component* component = nullptr;
    // The first match in visiting order wins. The check at the top keeps nodes visited after it
    // from replacing the overlay already found.
    go->VisitDepthFirst([&](const engine::GameObject& node) {
        if (overlay) return false;
        for (auto& c : node.Components()) {
            if (auto* o = dynamic_cast<ILoadingScreen*>(c.get())) {
                overlay = o;
                component = c.get();
                return false;
            }
        }
        return true;
    });
    if (!overlay) {
        engine::Log::Error("LoadingAnywhere: the template '" + path + "' has no loading screen component");
        // Nothing would refer to this instance any more, so it is removed rather than left in the
        // scene.
        engine::Destroy(go);
        return;
    }
    S().cache[path] = CachedOverlay{engine::Handle<engine::Component>(component), overlay};
    go->SetActive(false);
    engine::DontDestroyOnLoad(go);
}

void LoadingAnywhere::Show(const std::string& path, std::function<void()> onShown) {
    // Init reports no result; the Lookup after it is the test of whether an overlay exists.
    Init(path);
    ILoadingScreen* overlay = Lookup(path);
    if (!overlay) {
        // Nothing to show: the caller must not wait for it.
        if (onShown) onShown();
        return;
    }
    // Set before the call below, since onShown may run inside it and hide the overlay again.
    // Setting it afterwards would leave a hidden overlay marked as current.
    S().currentPath = path;
    overlay->Show(std::move(onShown));
}

void LoadingAnywhere::Hide(const std::string& path, std::function<void()> onHide) {
    State& s = S();
    if (path.empty()) {
        ILoadingScreen* current = CurrentLoadingScreen();
        if (!current) {
            engine::Log::Warning("Hide failed. No loading screen is showing.");
            // The path can still be set here if its overlay was destroyed; without this, Loading
            // would go on returning true.
            s.currentPath.clear();
            if (onHide) onHide();
            return;
        }
        // Cleared first, because onHide may run inside the call below and show another overlay,
        // whose path a later clear would wipe. Loading thus turns false when the hide is
        // requested, even if the overlay stays up for its minimum time.
        s.currentPath.clear();
        current->Hide(std::move(onHide));
        return;
    }
    ILoadingScreen* overlay = Lookup(path);
    if (!overlay) {
        engine::Log::Warning("cachedLoadingScreens does not contain key '" + path +
                             "'. Check if the loading screen has been initialized.");
        if (onHide) onHide();
        return;
    }
    // Only the hidden overlay's own state is cleared: another overlay shown since stays current.
    if (s.currentPath == path) s.currentPath.clear();
    overlay->Hide(std::move(onHide));
}

ILoadingScreen* LoadingAnywhere::GetCachedLoadingScreen(const std::string& path) { return Lookup(path); }

ILoadingScreen* LoadingAnywhere::CurrentLoadingScreen() {
    if (S().currentPath.empty()) return nullptr;
    return Lookup(S().currentPath);
}

// Also puts the minimum load time back to 0. The overlay objects themselves are not destroyed
// here.
void LoadingAnywhere::ResetForTests() { S() = State{}; }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"LoadingAnywhere", &LoadingAnywhere::ResetForTests};
}  // namespace

}  // namespace Halvorin::Utils
