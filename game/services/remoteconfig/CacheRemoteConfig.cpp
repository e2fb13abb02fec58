/*
 * Keeps a local copy of the remote config values so that lookups have answers before a fetch or
 * without one. The first access reads the JSON text stored under PREF_KEY and, if that yields no
 * entries, fills the cache from the designer asset. A successful fetch replaces the whole set and
 * writes it back for the next run. The shared state sits in one CacheState behind its mutex, and
 * values stay text until a typed getter converts them, throwing FormatError when the text does not
 * fit.
 */
#include "services/remoteconfig/CacheRemoteConfig.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/storage/Storage.h"
#include "engine/core/RunState.h"

namespace Halvorin::FirebaseManagerNS {

using engine::Log;

namespace {

struct CacheState {
    std::mutex mutex;
    bool loaded = false;
    CacheRemoteConfigData data;
};

CacheState& C() {
    static CacheState s;
    return s;
}

// Reads the stored text, or seeds from the designer asset when there is none.
// Called with the lock held.
void EnsureLoadedLocked(CacheState& s) {
    if (s.loaded) return;
    // Set before the reading starts, so one attempt is made per run even when the stored text is
    // damaged or the asset is missing.
    s.loaded = true;
    s.data = {};
    using engine::storage::Settings;
    if (Settings::HasKey(CacheRemoteConfig::PREF_KEY)) {
        try {
            s.data = CacheRemoteConfigData::FromJsonText(Settings::GetString(CacheRemoteConfig::PREF_KEY));
        } catch (const std::exception& ex) {
            // A damaged cache would fail every launch: drop it and start again from the defaults.
            Log::Warning(std::string("Discarding the stored remote-config cache \"") + CacheRemoteConfig::PREF_KEY +
                         "\": " + ex.what());
            Settings::DeleteKey(CacheRemoteConfig::PREF_KEY);
            s.data = {};
        }
    }
    // Defaults are a seed, not a fallback per key: with even one stored entry they are not
    // consulted, and a key found only in the asset stays unknown. The seeded values remain in
    // memory until Save runs.
    if (s.data.configData.empty()) {
        if (auto defaults = DefaultConfigValue::Load())
            for (auto& v : defaults->configValues) s.data.Set(v);
    }
}

}  // namespace

// Numbers read exactly as the service's own values do.
std::int64_t CacheConfigValue::LongValue() const {
    auto v = engine::platform::RemoteConfigValue(Data, engine::platform::RemoteConfigSource::Remote).LongValue();
    if (!v) throw FormatError("ConfigValue '" + Data + "' is not an integer value");
    return *v;
}

double CacheConfigValue::DoubleValue() const {
    auto v = engine::platform::RemoteConfigValue(Data, engine::platform::RemoteConfigSource::Remote).DoubleValue();
    if (!v) throw FormatError("ConfigValue '" + Data + "' is not a number");
    return *v;
}

bool CacheConfigValue::BooleanValue() const {
    // Only these two exact spellings count; "True", "1" or an empty text throws.
    if (Data == "true") return true;
    if (Data == "false") return false;
    throw FormatError("ConfigValue '" + Data + "' is not a boolean value");
}

std::size_t CacheRemoteConfigData::IndexOf(const std::string& key) const {
    // configData can be changed directly, so the index is believed only while the sizes match and
    // a hit really carries the key. A lookup may rebuild index_ despite being const, so concurrent
    // readers need a lock, as GetConfig holds.
    if (index_.size() == configData.size()) {
        auto it = index_.find(key);
        if (it == index_.end()) return npos;
        if (it->second < configData.size() && configData[it->second].Key == key) return it->second;
    }
    // configData was changed without Set: index it again.
    index_.clear();
    // emplace keeps the first position of a repeated key, so the earliest entry is the one found.
    for (std::size_t i = 0; i < configData.size(); ++i) index_.emplace(configData[i].Key, i);
    auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
}

const CacheConfigValue* CacheRemoteConfigData::Find(const std::string& key) const {
    const std::size_t i = IndexOf(key);
    // Points into the vector: a later Set or Clear can invalidate it, so callers copy the value
    // while still holding the lock.
    return i == npos ? nullptr : &configData[i];
}

void CacheRemoteConfigData::Set(CacheConfigValue value) {
    if (const std::size_t i = IndexOf(value.Key); i != npos) {
        configData[i] = std::move(value);
        return;
    }
    // Must come before push_back: the current size is the position the new entry will get, and
    // value.Key is still intact before the move.
    index_.emplace(value.Key, configData.size());
    configData.push_back(std::move(value));
}

void CacheRemoteConfigData::Clear() {
    configData.clear();
    index_.clear();
}

std::string CacheRemoteConfigData::ToJsonText() const {
    // Written member after member: the library's ordered objects would look
    // every key up as it is added. Remote texts are not always valid UTF-8; a
    // bad byte is replaced so it cannot lose the whole cache.
    using engine::json::Quoted;
    // One entry a with the text 1 gives {"configData":{"a":{"Key":"a","Data":"1"}}}; no entries
    // give {"configData":{}}.
    std::string out = "{\"configData\":{";
    bool first = true;
    for (const auto& v : configData) {
        if (!first) out += ',';
        first = false;
        const std::string key = Quoted(v.Key);
        out += key;
        out += ":{\"Key\":";
        out += key;
        out += ",\"Data\":";
        out += Quoted(v.Data);
        out += '}';
    }
    out += "}}";
    return out;
}

CacheRemoteConfigData CacheRemoteConfigData::FromJsonText(const std::string& text) {
    // Depth is tested first, so overly nested text is refused before any parsing call sees it.
    if (!engine::json::WithinDepth(text))
        throw std::runtime_error("nested deeper than " + std::to_string(engine::json::kMaxDepth) + " levels");
    if (auto err = engine::json::SyntaxError(text)) throw std::runtime_error(*err);
    const char* shape = "expected an object with the member \"configData\" holding an object";
    auto root = engine::json::ObjectMembers(text);
    if (!root) throw std::runtime_error(shape);
    std::optional<std::vector<engine::json::Member>> entries;
    for (const auto& m : *root)
        if (m.key == "configData") entries = engine::json::ObjectMembers(m.value);  // the last one wins, as in JSON
    if (!entries) throw std::runtime_error(shape);
    CacheRemoteConfigData data;
    data.configData.reserve(entries->size());
    for (const auto& e : *entries) {
        const nlohmann::json entry = nlohmann::json::parse(e.value);
        // One bad entry rejects the whole text; EnsureLoadedLocked then discards the stored cache
        // and falls back to the defaults.
        if (!entry.is_object() || !entry.contains("Data") || !entry["Data"].is_string())
            throw std::runtime_error("entry \"" + e.key.substr(0, 100) + "\" has no text member \"Data\"");
        // The member name is the key; "Key" repeats it.
        data.Set(CacheConfigValue(e.key, entry["Data"].get<std::string>()));
    }
    return data;
}

std::optional<DefaultConfigValue> DefaultConfigValue::Load() {
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) return std::nullopt;  // Resources has logged why
    const std::string file = engine::Resources::FilePath(resourcePath, ".json");
    const nlohmann::json& root = *json;
    if (!root.is_object() || !root.contains("configValues") || !root["configValues"].is_array()) {
        Log::Error(file + ": field configValues must be a list");
        return std::nullopt;
    }
    DefaultConfigValue asset;
    const auto& list = root["configValues"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string field = "configValues[" + std::to_string(i) + "]";
        // The asset is all or nothing: the first faulty entry is logged by its index, such as
        // configValues[2].Key, and no defaults are returned.
        if (!e.is_object() || !e.contains("Key") || !e["Key"].is_string() || e["Key"].get<std::string>().empty()) {
            Log::Error(file + ": field " + field + ".Key must be a non-empty text");
            return std::nullopt;
        }
        if (!e.contains("Data") || !e["Data"].is_string()) {
            Log::Error(file + ": field " + field + ".Data must be a text");
            return std::nullopt;
        }
        asset.configValues.emplace_back(e["Key"].get<std::string>(), e["Data"].get<std::string>());
    }
    return asset;
}

std::optional<CacheConfigValue> CacheRemoteConfig::GetConfig(const std::string& key) {
    CacheState& s = C();
    std::lock_guard lock(s.mutex);
    EnsureLoadedLocked(s);
    // Returned as a copy, because the pointer from Find is only good under the lock.
    if (const auto* v = s.data.Find(key)) return *v;
    return std::nullopt;
}

void CacheRemoteConfig::OnFetchRemoteConfig(engine::Object*, bool success) {
    if (!success) return;  // a failed fetch keeps the previous run's values
    // Collected before the mutex is taken, so readers are not held up by the platform call.
    auto values = engine::platform::Platform::RemoteConfig().GetAll();
    {
        CacheState& s = C();
        std::lock_guard lock(s.mutex);
        // Without this, the next access would run the first load and overwrite the fetched values
        // with the stored ones.
        s.loaded = true;
        // Keys missing from the new set disappear. An empty set leaves the cache empty for this
        // run; the next run finds no entries and seeds from the defaults.
        s.data.Clear();
        for (auto& [key, value] : values) s.data.Set(CacheConfigValue(key, value.StringValue()));
    }
    // Called after the block has released the mutex: Save locks it again, and std::mutex is not
    // recursive.
    Save();
}

void CacheRemoteConfig::Save() {
    std::string text;
    {
        CacheState& s = C();
        std::lock_guard lock(s.mutex);
        // Loads first, so a Save before any lookup does not replace the stored values with an
        // empty set.
        EnsureLoadedLocked(s);
        text = s.data.ToJsonText();
    }
    engine::storage::Settings::SetString(PREF_KEY, text);
}

CacheRemoteConfigData CacheRemoteConfig::Data() {
    CacheState& s = C();
    std::lock_guard lock(s.mutex);
    EnsureLoadedLocked(s);
    return s.data;
}

void CacheRemoteConfig::ResetForTests() {
    CacheState& s = C();
    std::lock_guard lock(s.mutex);
    // The stored text is untouched; the next access reads it again.
    s.loaded = false;
    s.data = {};
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"CacheRemoteConfig", &CacheRemoteConfig::ResetForTests};
}  // namespace

}  // namespace Halvorin::FirebaseManagerNS
