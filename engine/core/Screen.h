#pragma once
// The size of the view the game draws into: the window on the desktop, a
// fixed portrait phone size headless. The window sets it; the UI, cameras
// and the platform read it.
#include "engine/core/Event.h"

namespace engine {

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left (as phones report it)
    bool operator==(const SafeArea&) const = default;
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    /// Safe area in pixels; the full screen unless a notch is emulated.
    static SafeArea GetSafeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const SafeArea& area);
    /// Drops an emulated safe area (back to the full screen).
    static void ClearSafeArea();
    /// Raised after the size changed.
    static Event<int, int>& Resized();
};

}  // namespace engine
