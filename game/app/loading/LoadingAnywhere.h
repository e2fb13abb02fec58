#pragma once
// Shows a full-screen loading overlay from anywhere: the overlay is built from
// an object template (by resource path) the first time it is asked for, kept
// across scene changes, and shown and hidden on request.
#include <functional>
#include <string>

namespace Halvorin::Utils {

class ILoadingScreen;

class LoadingAnywhere {
public:
    static constexpr const char* defaultPrefabPath = "LoadingScreen";

    static float MinimumLoadTime();
    static void SetMinimumLoadTime(float seconds);
    /// An overlay is being shown.
    static bool Loading();

    /// Builds and caches the overlay of `path` (inactive, kept across scene changes).
    static void Init(const std::string& path = defaultPrefabPath);
    static void Show(const std::string& path = defaultPrefabPath, std::function<void()> onShown = {});
    /// Hides the overlay of `path`, or the current one when `path` is empty.
    static void Hide(const std::string& path = {}, std::function<void()> onHide = {});
    static ILoadingScreen* GetCachedLoadingScreen(const std::string& path);
    static ILoadingScreen* CurrentLoadingScreen();
    static void SetPrefabPath(const std::string&) {}

    /// Forgets every cached overlay and the state (between tests).
    static void ResetForTests();
};

}  // namespace Halvorin::Utils
