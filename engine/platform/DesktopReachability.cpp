#include "engine/platform/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <map>

namespace engine::platform {

DesktopReachability::DesktopReachability(bool forceOffline, InterfaceLister lister)
    : forceOffline_(forceOffline), lister_(lister ? std::move(lister) : InterfaceLister(SystemInterfaces)) {}

NetworkReachability DesktopReachability::Get() {
    if (forceOffline_) return NetworkReachability::NotReachable;
    for (const auto& i : lister_())
        if (i.up && i.running && !i.loopback && i.hasAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> DesktopReachability::SystemInterfaces() {
    std::map<std::string, NetworkInterfaceInfo> byName;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto& info = byName[a->ifa_name];
        info.name = a->ifa_name;
        info.up = info.up || (a->ifa_flags & IFF_UP);
        info.running = info.running || (a->ifa_flags & IFF_RUNNING);
        info.loopback = info.loopback || (a->ifa_flags & IFF_LOOPBACK);
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            info.hasAddress = true;
    }
    ::freeifaddrs(list);
    std::vector<NetworkInterfaceInfo> out;
    for (auto& [n, i] : byName) out.push_back(i);
    return out;
}

}  // namespace engine::platform
