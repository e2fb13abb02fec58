#pragma once
// Push messaging: the token-received notification.
#include <cstdint>
#include <functional>
#include <string>

namespace engine::platform {

class IPushMessaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using ListenerId = std::uint64_t;
    virtual ~IPushMessaging() = default;

    /// Listeners are called on a worker thread, once per token; one added after
    /// the token arrived gets it too.
    virtual ListenerId AddTokenListener(TokenListener listener) = 0;
    virtual void RemoveTokenListener(ListenerId id) = 0;
    virtual void Start() = 0;
};

}  // namespace engine::platform
