#pragma once
// Network reachability: whether the device has a network route (no request is made).
namespace engine::platform {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Get() = 0;
};

}  // namespace engine::platform
