#include "engine/platform/DesktopRemoteConfig.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"

namespace engine::platform {
namespace {

using ordered_json = nlohmann::ordered_json;

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Remote values are text; numbers and booleans keep their JSON spelling and
// nested documents their JSON text.
std::optional<std::string> ValueText(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::nullopt;
    return v.dump();
}

const std::string* Find(const IRemoteConfig::Entries& entries, const std::string& key) {
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig() : DesktopRemoteConfig(Options{}) {}

DesktopRemoteConfig::DesktopRemoteConfig(Options options) : options_(std::move(options)) {
    if (options_.serverFile.empty()) options_.serverFile = Platform::RemoteConfigFile();
    if (options_.stateFile.empty())
        options_.stateFile = (std::filesystem::path(storage::DataFolder()) / "remote-config-state.json").string();
    if (!options_.waiter) options_.waiter = std::make_shared<RealLatency>();
    if (!options_.now) options_.now = SystemSeconds;
    if (!options_.online) options_.online = [] { return true; };
    LoadState();
}

DesktopRemoteConfig::~DesktopRemoteConfig() = default;

void DesktopRemoteConfig::SetDefaults(const Entries& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void DesktopRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, FetchCallback done) {
    worker_.Post([this, cacheExpiration, done = std::move(done)](std::stop_token stop) {
        FetchResult r = FetchOnWorker(cacheExpiration, stop);
        if (r.error) Log::Warning("Remote config fetch failed: code " + std::to_string(r.error->code) + ", " + r.error->message);
        if (done) done(r);
    });
}

FetchResult DesktopRemoteConfig::FetchOnWorker(std::chrono::seconds expiration, std::stop_token stop) {
    if (stop.stop_requested()) return {RemoteConfigError{int(RemoteConfigErrorCode::Cancelled), "the service shut down"}};
    std::int64_t now = options_.now();
    {
        std::lock_guard lock(mutex_);
        if (expiration.count() > 0 && lastFetchTime_ && now >= *lastFetchTime_ &&
            now - *lastFetchTime_ < expiration.count()) {
            pending_ = lastFetched_;  // still fresh: the server is not asked
            return {std::nullopt, true};
        }
    }
    if (!options_.waiter->Wait(options_.latency, stop))
        return {RemoteConfigError{int(RemoteConfigErrorCode::Cancelled), "the service shut down"}};
    if (!options_.online())
        return {RemoteConfigError{int(RemoteConfigErrorCode::FetchFailed), "the network is not reachable"}};
    Entries values;
    if (auto err = ReadServer(values)) return {err};
    SaveState(now, values);
    std::lock_guard lock(mutex_);
    lastFetchTime_ = now;
    lastFetched_ = values;
    pending_ = std::move(values);
    return {};
}

std::optional<RemoteConfigError> DesktopRemoteConfig::ReadServer(Entries& out) {
    {
        std::lock_guard lock(mutex_);
        ++serverReads_;
    }
    const std::string& path = options_.serverFile;
    auto text = ReadWholeFile(path);
    if (!text) return RemoteConfigError{int(RemoteConfigErrorCode::FetchFailed), "cannot read the server file " + path};
    ordered_json doc;
    try {
        doc = ordered_json::parse(*text);
    } catch (const std::exception& ex) {
        return RemoteConfigError{int(RemoteConfigErrorCode::InvalidResponse),
                                 "the server file " + path + " is not valid JSON: " + ex.what()};
    }
    if (!doc.is_object())
        return RemoteConfigError{int(RemoteConfigErrorCode::InvalidResponse),
                                 "the server file " + path + " must hold a JSON object of key -> value"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto v = ValueText(it.value());
        if (!v)
            return RemoteConfigError{int(RemoteConfigErrorCode::InvalidResponse),
                                     "the server file " + path + " has no value for key '" + it.key() + "'"};
        out.emplace_back(it.key(), *v);
    }
    return std::nullopt;
}

void DesktopRemoteConfig::Activate(ActivateCallback done) {
    worker_.Post([this, done = std::move(done)](std::stop_token) {
        ActivateResult r;
        {
            std::lock_guard lock(mutex_);
            if (pending_) {
                r.activated = *pending_ != active_;
                active_ = std::move(*pending_);
                pending_.reset();
            }
        }
        if (done) done(r);
    });
}

RemoteConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(active_, key)) return {*v, RemoteConfigSource::Remote};
    if (auto* v = Find(defaults_, key)) return {*v, RemoteConfigSource::Default};
    return {};
}

std::vector<std::pair<std::string, RemoteConfigValue>> DesktopRemoteConfig::GetAll() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, RemoteConfigValue>> all;
    for (const auto& [k, v] : active_) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Remote));
    for (const auto& [k, v] : defaults_)
        if (!Find(active_, k)) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Default));
    return all;
}

int DesktopRemoteConfig::ServerReads() const {
    std::lock_guard lock(mutex_);
    return serverReads_;
}

void DesktopRemoteConfig::LoadState() {
    auto text = ReadWholeFile(options_.stateFile);
    if (!text) return;
    try {
        ordered_json doc = ordered_json::parse(*text);
        std::int64_t t = doc.at("lastFetchTime").get<std::int64_t>();
        Entries values;
        for (auto& [k, v] : doc.at("values").items()) values.emplace_back(k, v.get<std::string>());
        std::lock_guard lock(mutex_);
        lastFetchTime_ = t;
        lastFetched_ = std::move(values);
    } catch (const std::exception& ex) {
        // A damaged memo only costs one real fetch.
        Log::Warning("Ignoring the remote-config state " + options_.stateFile + ": " + ex.what());
    }
}

void DesktopRemoteConfig::SaveState(std::int64_t fetchTime, const Entries& values) {
    ordered_json vals = ordered_json::object();
    for (const auto& [k, v] : values) vals[k] = v;
    ordered_json doc = {{"lastFetchTime", fetchTime}, {"values", vals}};
    if (!WriteFileAtomically(options_.stateFile, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
        Log::Warning("Could not store the remote-config state in " + options_.stateFile);
}

}  // namespace engine::platform
