#pragma once
// Push messaging on the desktop: a token generated once and kept in the data
// folder ("push-token"), delivered from the worker thread after Start.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/PushMessaging.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopPushMessaging final : public IPushMessaging {
public:
    explicit DesktopPushMessaging(const std::string& folder = {});
    ~DesktopPushMessaging() override;
    ListenerId AddTokenListener(TokenListener listener) override;
    void RemoveTokenListener(ListenerId id) override;
    void Start() override;
    void Flush() { worker_.Flush(); }

private:
    void Deliver(ListenerId onlyTo);

    std::string path_;
    std::mutex mutex_;
    std::map<ListenerId, TokenListener> listeners_;
    ListenerId next_ = 1;
    bool started_ = false;
    std::optional<std::string> token_;
    WorkerThread worker_{"push"};
};

}  // namespace engine::platform
