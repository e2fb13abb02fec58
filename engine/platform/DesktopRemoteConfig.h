#pragma once
// Remote configuration on the desktop. The "server" is a JSON file (an object
// of key -> value) read on the worker thread after a latency. The time of the
// last successful fetch and its values are kept in the data folder, so the
// cache expiration holds across runs.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Latency.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopRemoteConfig final : public IRemoteConfig {
public:
    struct Options {
        /// The server file (empty: Platform's remote-config file).
        std::string serverFile;
        /// Where the last fetch is remembered (empty: remote-config-state.json in the data folder).
        std::string stateFile;
        std::chrono::milliseconds latency{300};
        /// How the latency is waited out (null: the wall clock).
        std::shared_ptr<ILatency> waiter;
        /// Seconds since the epoch, for the cache expiration (empty: the system clock).
        std::function<std::int64_t()> now;
        /// Whether the device is online (empty: always); offline fetches fail.
        std::function<bool()> online;
    };

    DesktopRemoteConfig();
    explicit DesktopRemoteConfig(Options options);
    ~DesktopRemoteConfig() override;

    void SetDefaults(const Entries& defaults) override;
    void Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) override;
    void Activate(ActivateCallback done) override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::pair<std::string, RemoteConfigValue>> GetAll() const override;

    /// Server file reads so far (tests check the cache expiration with it).
    int ServerReads() const;
    /// Blocks until queued fetches and activations have answered.
    void Flush() { worker_.Flush(); }

private:
    FetchResult FetchOnWorker(std::chrono::seconds expiration, std::stop_token stop);
    std::optional<RemoteConfigError> ReadServer(Entries& out);
    void LoadState();
    void SaveState(std::int64_t fetchTime, const Entries& values);

    Options options_;
    mutable std::mutex mutex_;
    Entries defaults_;
    Entries active_;
    std::optional<Entries> pending_;
    std::optional<std::int64_t> lastFetchTime_;
    Entries lastFetched_;
    int serverReads_ = 0;
    WorkerThread worker_{"remote-config"};
};

}  // namespace engine::platform
