#pragma once
// The installation identifier on the desktop: a random identifier created on
// first request and kept in the data folder (file "installation-id").
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/InstallationId.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopInstallationId final : public IInstallationId {
public:
    explicit DesktopInstallationId(const std::string& folder = {});
    void GetId(Callback done) override;
    void Flush() { worker_.Flush(); }

    /// 22 URL-safe base64 characters (128 random bits).
    static bool IsWellFormed(const std::string& id);

private:
    std::string path_;
    std::mutex mutex_;
    std::optional<std::string> cached_;
    WorkerThread worker_{"installation-id"};
};

}  // namespace engine::platform
