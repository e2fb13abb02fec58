#pragma once
// The installation identifier, fetched asynchronously.
#include <functional>
#include <optional>
#include <string>

namespace engine::platform {

class IInstallationId {
public:
    /// `id` is set on success; otherwise `error` says why.
    using Callback = std::function<void(const std::optional<std::string>& id, const std::string& error)>;
    virtual ~IInstallationId() = default;
    /// `done` is called exactly once, on a worker thread.
    virtual void GetId(Callback done) = 0;
};

}  // namespace engine::platform
