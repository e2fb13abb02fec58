/*
 * Keeps the view size, DPI and optional safe area in file-level variables, raises an event when
 * the size changes, and registers a reset to the start-up values.
 */
#include "engine/core/Screen.h"

#include <optional>

#include "engine/core/RunState.h"

namespace engine {
namespace {
int g_w = 540, g_h = 960;
float g_dpi = 160.f;
std::optional<SafeArea> g_safe;
Event<int, int> g_resized;
}  // namespace

int Screen::Width() { return g_w; }
int Screen::Height() { return g_h; }
float Screen::Dpi() { return g_dpi; }
SafeArea Screen::GetSafeArea() {
    if (g_safe) return *g_safe;
    return {0, 0, static_cast<float>(g_w), static_cast<float>(g_h)};
}
void Screen::SetSize(int w, int h) {
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    // Compared after clamping, so a second call with -5 matches the stored 0 and raises nothing.
    if (w == g_w && h == g_h) return;
    g_w = w;
    g_h = h;
    g_resized.Raise(w, h);
}
// Zero, negative and NaN values all fail the test and give 160.
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 160.f; }
void Screen::SetSafeArea(const SafeArea& a) { g_safe = a; }
void Screen::ClearSafeArea() { g_safe.reset(); }
Event<int, int>& Screen::Resized() { return g_resized; }

namespace {
// Back to the start-up size without raising Resized: listeners of the last run are gone.
void ResetScreen() {
    g_w = 540;
    g_h = 960;
    g_dpi = 160.f;
    g_safe.reset();
}
const RunState::Registrar kRunStateReset{"screen size and DPI", &ResetScreen};
}  // namespace

}  // namespace engine
