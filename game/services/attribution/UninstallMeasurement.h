#pragma once
// Passes the push-messaging token to the attribution service, which uses it to
// measure uninstalls. The token is never logged.
#include <string>

namespace engine {
class Object;
}

namespace Halvorin::AppsFlyerWrapperNS {

class UninstallMeasurement {
public:
    /// Once analytics is ready, listens for push tokens (once per run).
    static void ListenToFCMEvent();
    static void Init() { ListenToFCMEvent(); }
    /// Called on the push service's thread.
    static void OnTokenReceived(engine::Object* sender, const std::string& token);

    static void ResetForTests();
};

}  // namespace Halvorin::AppsFlyerWrapperNS
