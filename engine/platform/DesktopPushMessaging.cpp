#include "engine/platform/DesktopPushMessaging.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/storage/Storage.h"

namespace engine::platform {

DesktopPushMessaging::DesktopPushMessaging(const std::string& folder)
    : path_((std::filesystem::path(folder.empty() ? storage::DataFolder() : folder) / "push-token").string()) {}

DesktopPushMessaging::~DesktopPushMessaging() = default;

IPushMessaging::ListenerId DesktopPushMessaging::AddTokenListener(TokenListener listener) {
    ListenerId id;
    bool deliverNow;
    {
        std::lock_guard lock(mutex_);
        id = next_++;
        listeners_[id] = std::move(listener);
        deliverNow = started_;
    }
    if (deliverNow) worker_.Post([this, id](std::stop_token) { Deliver(id); });
    return id;
}

void DesktopPushMessaging::RemoveTokenListener(ListenerId id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

void DesktopPushMessaging::Start() {
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
    }
    worker_.Post([this](std::stop_token) {
        std::string token;
        if (auto text = ReadWholeFile(path_)) token = *text;
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
        if (token.size() < 32) {
            token = RandomToken(48);
            if (!WriteFileAtomically(path_, token + "\n"))
                Log::Warning("Could not keep the push token in " + path_ + "; a new one comes next run");
        }
        {
            std::lock_guard lock(mutex_);
            token_ = token;
        }
        Deliver(0);
    });
}

// Runs on the worker: to every listener (onlyTo == 0) or to one added late.
void DesktopPushMessaging::Deliver(ListenerId onlyTo) {
    std::vector<TokenListener> targets;
    std::string token;
    {
        std::lock_guard lock(mutex_);
        if (!token_) return;  // Start's task delivers to everyone once the token exists
        token = *token_;
        for (auto& [id, l] : listeners_)
            if (onlyTo == 0 || id == onlyTo) targets.push_back(l);
    }
    for (auto& l : targets)
        if (l) l(token);
}

}  // namespace engine::platform
