#include "engine/platform/DesktopRemoteConfig.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/JsonLimits.h"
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

// The members of a JSON object in their order, a repeated key keeping its
// first place and its last value (as the JSON library reads one).
struct OrderedMembers {
    std::vector<std::pair<std::string, std::string_view>> list;
    std::unordered_map<std::string, std::size_t> at;
    void Add(std::string key, std::string_view value) {
        auto [it, added] = at.emplace(key, list.size());
        if (added) list.emplace_back(std::move(key), value);
        else list[it->second].second = value;
    }
};

// Checks outside text before anything walks it; the reason when it is refused.
std::optional<std::string> Refusal(std::string_view text) {
    if (!engine::json::WithinDepth(text))
        return "nested deeper than " + std::to_string(engine::json::kMaxDepth) + " levels";
    if (auto err = engine::json::SyntaxError(text)) return "not valid JSON: " + *err;
    return std::nullopt;
}

std::optional<OrderedMembers> MembersOf(std::string_view text) {
    auto members = engine::json::ObjectMembers(text);
    if (!members) return std::nullopt;
    OrderedMembers out;
    out.list.reserve(members->size());
    for (auto& m : *members) out.Add(std::move(m.key), m.value);
    return out;
}

}  // namespace

DesktopRemoteConfig::Index DesktopRemoteConfig::IndexOf(const Entries& entries) {
    Index index;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    return index;
}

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
    defaultsIndex_ = IndexOf(defaults_);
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
        if (FreshLocked(now, expiration)) {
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

bool DesktopRemoteConfig::FreshLocked(std::int64_t now, std::chrono::seconds expiration) const {
    if (expiration.count() <= 0 || !lastFetchTime_) return false;
    const std::int64_t last = *lastFetchTime_;
    // Both at or after the epoch and in order, so the difference cannot overflow.
    if (last < 0 || now < last) return false;
    return now - last < expiration.count();
}

std::optional<RemoteConfigError> DesktopRemoteConfig::ReadServer(Entries& out) {
    {
        std::lock_guard lock(mutex_);
        ++serverReads_;
    }
    const std::string& path = options_.serverFile;
    // The error goes to analytics: it names the file, never the folder it is in.
    const std::string name = "the server file " + std::filesystem::path(path).filename().string();
    auto fail = [&](RemoteConfigErrorCode code, const std::string& reason) {
        Log::Warning("Remote config: " + path + ": " + reason);
        return RemoteConfigError{int(code), name + " " + reason};
    };
    bool tooLarge = false;
    auto text = ReadFileUpTo(path, kMaxServerFileBytes, tooLarge);
    if (tooLarge)
        return fail(RemoteConfigErrorCode::InvalidResponse,
                    "is larger than " + std::to_string(kMaxServerFileBytes) + " bytes");
    if (!text) {
        Log::Warning("Remote config: cannot read " + path);
        return RemoteConfigError{int(RemoteConfigErrorCode::FetchFailed), "cannot read " + name};
    }
    if (auto why = Refusal(*text)) return fail(RemoteConfigErrorCode::InvalidResponse, "is " + *why);
    auto members = MembersOf(*text);
    if (!members) return fail(RemoteConfigErrorCode::InvalidResponse, "must hold a JSON object of key -> value");
    out.reserve(members->list.size());
    for (const auto& [key, raw] : members->list) {
        if (raw.size() > kMaxValueBytes) {
            Log::Warning("Remote config: the value of '" + key.substr(0, 100) + "' is " + std::to_string(raw.size()) +
                         " bytes, over the limit of " + std::to_string(kMaxValueBytes) + "; left out");
            continue;
        }
        auto v = ValueText(ordered_json::parse(raw));
        if (!v) return fail(RemoteConfigErrorCode::InvalidResponse, "has no value for key '" + key.substr(0, 100) + "'");
        out.emplace_back(key, std::move(*v));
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
                activeIndex_ = IndexOf(active_);
                pending_.reset();
            }
        }
        if (done) done(r);
    });
}

RemoteConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = activeIndex_.find(key); it != activeIndex_.end())
        return {active_[it->second].second, RemoteConfigSource::Remote};
    if (auto it = defaultsIndex_.find(key); it != defaultsIndex_.end())
        return {defaults_[it->second].second, RemoteConfigSource::Default};
    return {};
}

std::vector<std::pair<std::string, RemoteConfigValue>> DesktopRemoteConfig::GetAll() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, RemoteConfigValue>> all;
    all.reserve(active_.size() + defaults_.size());
    for (const auto& [k, v] : active_) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Remote));
    for (const auto& [k, v] : defaults_)
        if (!activeIndex_.count(k)) all.emplace_back(k, RemoteConfigValue(v, RemoteConfigSource::Default));
    return all;
}

int DesktopRemoteConfig::ServerReads() const {
    std::lock_guard lock(mutex_);
    return serverReads_;
}

void DesktopRemoteConfig::LoadState() {
    bool tooLarge = false;
    // The memo holds at most one server file's values, each quoted.
    auto text = ReadFileUpTo(options_.stateFile, 2 * kMaxServerFileBytes, tooLarge);
    // A damaged or crafted memo only costs one real fetch.
    auto ignore = [&](const std::string& why) {
        Log::Warning("Ignoring the remote-config state " + options_.stateFile + ": " + why);
    };
    if (tooLarge) return ignore("it is too large");
    if (!text) return;
    if (auto why = Refusal(*text)) return ignore("it is " + *why);
    auto doc = MembersOf(*text);
    if (!doc || !doc->at.count("lastFetchTime") || !doc->at.count("values"))
        return ignore("expected an object with \"lastFetchTime\" and \"values\"");
    try {
        const auto time = ordered_json::parse(doc->list[doc->at["lastFetchTime"]].second);
        if (!time.is_number_integer()) return ignore("\"lastFetchTime\" is not a whole number");
        auto values = MembersOf(doc->list[doc->at["values"]].second);
        if (!values) return ignore("\"values\" is not an object");
        Entries entries;
        entries.reserve(values->list.size());
        for (const auto& [k, raw] : values->list) entries.emplace_back(k, ordered_json::parse(raw).get<std::string>());
        std::int64_t t = time.is_number_unsigned() && time.get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                             ? -1
                             : time.get<std::int64_t>();
        if (t < 0 || t > options_.now()) {
            // From the future or out of range: the values may serve as the last ones, but they are never fresh.
            Log::Warning("Remote-config state " + options_.stateFile + ": last fetch time " +
                         time.dump() + " is out of range; the next fetch asks the server");
            t = -1;
        }
        std::lock_guard lock(mutex_);
        lastFetchTime_ = t;
        lastFetched_ = std::move(entries);
    } catch (const std::exception& ex) {
        ignore(ex.what());
    }
}

void DesktopRemoteConfig::SaveState(std::int64_t fetchTime, const Entries& values) {
    // Written as text, one member after another: the library's ordered objects
    // would look every key up as it is added.
    std::string doc = "{\"lastFetchTime\":" + std::to_string(fetchTime) + ",\"values\":{";
    bool first = true;
    for (const auto& [k, v] : values) {
        if (!first) doc += ',';
        first = false;
        doc += engine::json::Quoted(k);
        doc += ':';
        doc += engine::json::Quoted(v);
    }
    doc += "}}";
    if (!WriteFileAtomically(options_.stateFile, doc))
        Log::Warning("Could not store the remote-config state in " + options_.stateFile);
}

}  // namespace engine::platform
