/*
 * Keeps process-wide switches in file-level variables and serves them through static functions. A
 * quit can come from code or from a signal; either way a flag is set, which the engine's
 * frame-running loops read between frames. The two registrars at the end hand the quit and
 * dev-override resets to RunState.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <csignal>
#include <optional>

#include <signal.h>

#include "engine/core/RunState.h"

namespace engine {
namespace {
std::optional<bool> g_devOverride;
int g_targetFps = -1;
// Written from signal handlers: lock-free atomics only.
std::atomic<bool> g_quit{false};
std::atomic<int> g_quitSignal{0};
// A lock taken in a signal handler could deadlock with the thread it interrupted, so a platform
// whose atomics need one fails to build.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnTerminationSignal(int sig) {
    g_quitSignal.store(sig, std::memory_order_relaxed);
    g_quit.store(true, std::memory_order_relaxed);
}
Event<> g_quitting;
}  // namespace

// The override wins while set: with BRICKHATCH_DEV_BUILD at 0, SetDevBuildOverride(true) gives
// true until it is cleared.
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
void Application::ResetQuit() {
    g_quit = false;
    g_quitSignal = 0;
}
// Leaves g_quitSignal alone, so a quit asked for by code alone reports signal 0.
void Application::Quit() { g_quit = true; }
bool Application::QuitRequested() { return g_quit.load(std::memory_order_relaxed); }
int Application::QuitSignal() { return g_quitSignal.load(std::memory_order_relaxed); }

void Application::QuitOnTerminationSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // The handler is used once; a second signal takes the default action (a quit path that hangs can still be ended).
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
Event<>& Application::Quitting() { return g_quitting; }

namespace {
const RunState::Registrar kRunStateReset{"quit request", &Application::ResetQuit};
const RunState::Registrar kDevOverrideReset{"dev build override", &Application::ClearDevBuildOverride};
}  // namespace

}  // namespace engine
