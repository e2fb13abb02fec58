#pragma once
// The local mirror of the remote values, kept as compact JSON text in the
// stored setting "REMOTE_CONFIG_CACHE":
//   {"configData":{"<key>":{"Key":"<key>","Data":"<value as text>"},...}}
// Every value is stored as a JSON string, in the order the service lists them.
// An empty cache is seeded from the designer asset "DefaultConfigValue"; the
// seed is never saved. The cache is rewritten only after a successful fetch.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Object;
}

namespace Halvorin::FirebaseManagerNS {

/// A text that does not convert to the type asked for.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CacheConfigValue {
public:
    CacheConfigValue() = default;
    CacheConfigValue(std::string key, std::string data) : Key(std::move(key)), Data(std::move(data)) {}

    std::string Key;
    std::string Data;

    const std::string& StringValue() const { return Data; }
    /// Decimal 64-bit integer (surrounding spaces and a sign allowed); FormatError otherwise.
    std::int64_t LongValue() const;
    /// A finite number in invariant notation; FormatError otherwise.
    double DoubleValue() const;
    /// Exactly "true" or "false"; FormatError otherwise.
    bool BooleanValue() const;

    bool operator==(const CacheConfigValue&) const = default;
};

class CacheRemoteConfigData {
public:
    /// Entries in the order they were added; keys are unique. Change them through Set and Clear.
    std::vector<CacheConfigValue> configData;

    const CacheConfigValue* Find(const std::string& key) const;
    /// Adds or replaces the entry of `value.Key`.
    void Set(CacheConfigValue value);
    void Clear();

    /// The stored text form (compact JSON).
    std::string ToJsonText() const;
    /// Reads the stored text form; throws std::exception when the text is not of that shape.
    static CacheRemoteConfigData FromJsonText(const std::string& text);

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t IndexOf(const std::string& key) const;
    // Where each key sits in configData, so that many keys cost linear time.
    mutable std::unordered_map<std::string, std::size_t> index_;
};

/// The designer asset "DefaultConfigValue": {"configValues":[{"Key":..., "Data":...}, ...]}.
class DefaultConfigValue {
public:
    static constexpr const char* resourcePath = "DefaultConfigValue";
    std::vector<CacheConfigValue> configValues;

    /// nullopt (with a log line naming the problem) when missing or malformed.
    static std::optional<DefaultConfigValue> Load();
};

class CacheRemoteConfig {
public:
    static constexpr const char* PREF_KEY = "REMOTE_CONFIG_CACHE";

    /// The cached entry of `key` (a copy), loading the cache on first use.
    static std::optional<CacheConfigValue> GetConfig(const std::string& key);
    /// After a successful fetch: replaces the cache by the service's values and saves it.
    static void OnFetchRemoteConfig(engine::Object* sender, bool success);
    static void Save();

    /// A copy of the cache in memory (loading it on first use).
    static CacheRemoteConfigData Data();
    /// Forgets the cache in memory; the next use loads it again (between tests).
    static void ResetForTests();
};

}  // namespace Halvorin::FirebaseManagerNS
