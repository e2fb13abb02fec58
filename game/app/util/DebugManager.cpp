/*
 * Keeps the debug switch, stage name and seed in statics, so they can be read and set without a
 * manager in the scene. The component adds a single instance that outlives scene changes and an
 * optional log subscription. The switch alone does not make IsDebugMode true: the build must be a
 * development build as well.
 */
#include "app/util/DebugManager.h"

#include "app/util/CommonFunctions.h"
#include "app/util/ErrorDialog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"

namespace Halvorin::Utils {

engine::Handle<ErrorDialog> DebugManager::existDebugDialog;
std::string DebugManager::CurrentStageName;
int DebugManager::currentSeed = 0;
bool DebugManager::showErrorMessageInRelease = false;
OnDebugModeChange DebugManager::onDebugModeChange;
bool DebugManager::debugModeActive = false;
engine::Handle<DebugManager> DebugManager::instance;

void DebugManager::SetDebugModeActive(bool value) {
    // Stored before the event, so a handler that reads DebugModeActive() sees the new value.
    debugModeActive = value;
    onDebugModeChange.Raise(value);
}

bool DebugManager::IsDebugMode() { return engine::Application::IsDevBuild() && debugModeActive; }

bool DebugManager::CheckDebugFlag(DebugModeFlag flag) {
    const bool debugBuild = engine::Application::IsDevBuild();
    // This value needs both conditions at once, so it is handled before the tests below, where one
    // matching condition is enough.
    if (flag == DebugModeFlag::DebugMode_DevBuild) return debugBuild && debugModeActive;
    // Starts false, so a flag with none of the tested bits never passes. Release combined with
    // DebugMode passes in a release build, or in any build while the switch is on.
    bool result = false;
    if (HasBits(flag, DebugModeFlag::Release)) result = result || !debugBuild;
    if (HasBits(flag, DebugModeFlag::DevBuild)) result = result || debugBuild;
    if (HasBits(flag, DebugModeFlag::DebugMode)) result = result || debugModeActive;
    return result;
}

std::string DebugManager::LogCurrentGameDetail() { return CurrentStageName + "-" + std::to_string(currentSeed); }

void DebugManager::Awake() {
    // A second manager removes its whole object and leaves the first in charge. One that is
    // already being destroyed does not count, so its successor can take over without waiting for
    // it to go.
    if (DebugManager* other = instance.Get(); other && other != this && !other->IsDestroyPending()) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance = this;
    CommonFunctions::SetRootThenDontDestroy(&GetGameObject());
}

void DebugManager::OnDestroy() { RemoveMessageListener(); }

void DebugManager::AddLogMessageListener() {
    // A non-zero token means already subscribed; a repeated call must not add a second handler,
    // since only one token is kept for unsubscribing.
    if (logToken_) return;
    engine::Handle<DebugManager> self(this);
    logToken_ = engine::Log::Subscribe([self](const std::string& m, const std::string& st, engine::LogType t) {
        if (auto* s = self.Get()) s->HandleLog(m, st, t);
    });
}

void DebugManager::RemoveMessageListener() {
    if (!logToken_) return;
    engine::Log::Unsubscribe(logToken_);
    // Zero marks the listener as removed, which makes a second removal harmless and lets
    // AddLogMessageListener subscribe again.
    logToken_ = 0;
}

// The manager's own log handler and message panel are kept as no-ops: the
// error logger and the toast carry the reporting.
void DebugManager::HandleLog(const std::string&, const std::string&, engine::LogType) {}
void DebugManager::ShowErrorMessage(const std::string&, const std::string&, const std::string&) {}
void DebugManager::ShowErrorMessage(const std::string&, const std::string&) {}

// Resets the statics only. A manager that is still alive keeps its log subscription, and
// Instance() does not return it again until an Awake sets it.
void DebugManager::ResetForTests() {
    debugModeActive = false;
    onDebugModeChange.Clear();
    instance.Reset();
    existDebugDialog.Reset();
    CurrentStageName.clear();
    currentSeed = 0;
    showErrorMessageInRelease = false;
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"DebugManager", &DebugManager::ResetForTests};
}  // namespace

}  // namespace Halvorin::Utils
