#pragma once
// Remote configuration on the desktop. The "server" is a JSON file (an object
// of key -> value) read on the worker thread after a latency. The time of the
// last successful fetch and its values are kept in the data folder, so the
// cache expiration holds across runs.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/platform/Latency.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopRemoteConfig final : public IRemoteConfig {
public:
    /// Largest server file read; a larger one fails the fetch (the read stops there).
    static constexpr std::size_t kMaxServerFileBytes = 4u << 20;
    /// Largest text of one value; a larger value is left out (its default serves).
    static constexpr std::size_t kMaxValueBytes = 256u << 10;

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
    /// Whether the last fetch is younger than `expiration` at `now`; a time from the future or
    /// out of range is never fresh. Called with the lock held.
    bool FreshLocked(std::int64_t now, std::chrono::seconds expiration) const;

    Options options_;
    mutable std::mutex mutex_;
    // Each list with an index by key (the first entry of a key wins), so that
    // reads stay cheap with many keys.
    using Index = std::unordered_map<std::string, std::size_t>;
    static Index IndexOf(const Entries& entries);
    Entries defaults_;
    Index defaultsIndex_;
    Entries active_;
    Index activeIndex_;
    std::optional<Entries> pending_;
    std::optional<std::int64_t> lastFetchTime_;
    Entries lastFetched_;
    int serverReads_ = 0;
    WorkerThread worker_{"remote-config"};
};

}  // namespace engine::platform
