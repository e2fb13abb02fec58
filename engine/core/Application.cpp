#include "engine/core/Application.h"

#include <optional>

#include "engine/core/RunState.h"

namespace engine {
namespace {
std::optional<bool> g_devOverride;
int g_targetFps = -1;
bool g_quit = false;
Event<> g_quitting;
}  // namespace

bool Application::IsDevBuild() { return g_devOverride.value_or(BRICKHATCH_DEV_BUILD != 0); }
void Application::SetDevBuildOverride(bool dev) { g_devOverride = dev; }
void Application::ClearDevBuildOverride() { g_devOverride.reset(); }
void Application::SetTargetFrameRate(int fps) { g_targetFps = fps; }
int Application::TargetFrameRate() { return g_targetFps; }
bool g_focus = true;
bool g_paused = false;
bool Application::HasFocus() { return g_focus; }
bool Application::IsPaused() { return g_paused; }
void Application::SetFocusState(bool f) { g_focus = f; }
void Application::SetPauseState(bool p) { g_paused = p; }
void Application::ResetQuit() { g_quit = false; }
void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit; }
Event<>& Application::quitting() { return g_quitting; }

namespace {
const RunState::Registrar kRunStateReset{"quit request", &Application::ResetQuit};
const RunState::Registrar kDevOverrideReset{"dev build override", &Application::ClearDevBuildOverride};
}  // namespace

}  // namespace engine
