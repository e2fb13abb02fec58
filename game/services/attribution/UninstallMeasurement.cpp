#include "services/attribution/UninstallMeasurement.h"

#include <atomic>

#include "engine/platform/Platform.h"
#include "engine/core/RunState.h"
#include "services/analytics/FirebaseManager.h"

namespace Halvorin::AppsFlyerWrapperNS {

namespace {
std::atomic<bool> g_listening{false};
}

void UninstallMeasurement::ListenToFCMEvent() {
    Halvorin::FirebaseManagerNS::FirebaseManager::CheckWaitForReady([](engine::Object*, bool ready) {
        if (!ready || g_listening.exchange(true)) return;
        auto& push = engine::platform::Platform::Push();
        push.AddTokenListener([](const std::string& token) { OnTokenReceived(nullptr, token); });
        // The messaging service starts with analytics; a token that came earlier is delivered too.
        push.Start();
    });
}

void UninstallMeasurement::OnTokenReceived(engine::Object*, const std::string& token) {
    engine::platform::Platform::Attribution().UpdateUninstallToken(token);
}

void UninstallMeasurement::ResetForTests() { g_listening = false; }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"UninstallMeasurement", &UninstallMeasurement::ResetForTests};
}  // namespace

}  // namespace Halvorin::AppsFlyerWrapperNS
