#pragma once
// Reachability on the desktop: a local network when a non-loopback interface
// is up with an address, not reachable otherwise or when forced offline.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Reachability.h"

namespace engine::platform {

struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
};

class DesktopReachability final : public IReachability {
public:
    using InterfaceLister = std::function<std::vector<NetworkInterfaceInfo>()>;
    /// `lister` empty: the system's interfaces.
    explicit DesktopReachability(bool forceOffline = false, InterfaceLister lister = {});
    NetworkReachability Get() override;
    void SetForceOffline(bool offline) { forceOffline_ = offline; }

    static std::vector<NetworkInterfaceInfo> SystemInterfaces();

private:
    std::atomic<bool> forceOffline_;
    InterfaceLister lister_;
};

}  // namespace engine::platform
