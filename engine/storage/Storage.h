#pragma once
// Stored settings (small ints, floats and strings by key) and the save store
// (typed records by key), both in one SQLite database, save.db, in the user's
// data folder. Every write is one transaction and is on disk when the call
// returns. Game code uses the static fronts below; tests open a store on a
// temporary folder with Storage::Open.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::storage {

/// The user's data folder: --data-dir, else $BRICKHATCH_DATA_DIR, else
/// $XDG_DATA_HOME/brickhatch, else ~/.local/share/brickhatch. Created on demand.
std::string DataFolder();
void SetDataFolder(const std::string& dir);

class Storage {
public:
    /// Opens (or reopens) save.db in `folder` (empty: DataFolder()). A database
    /// that cannot be opened or read is moved aside and replaced by an empty one.
    static bool Open(const std::string& folder = {});
    static void Close();
    static bool IsOpen();
    /// Path of the open database file.
    static std::string DatabasePath();
    /// How long a write waits for a lock another connection holds (default 5 s).
    static void SetLockWait(std::chrono::milliseconds wait);
};

/// Stored settings: written at once.
class Settings {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
};

/// Save store of JSON records by key.
class SaveStore {
public:
    /// Largest record text stored or read; a larger stored one is kept aside as unreadable.
    static constexpr std::size_t kMaxRecordBytes = 1u << 20;

    static bool HasKey(const std::string& key);
    /// The stored record, or nullopt when absent or unreadable (an unreadable
    /// record, also one too large or nested too deep, is logged and kept aside
    /// under "<key>.bad-<timestamp>"; when it cannot be moved it stays where it
    /// is and SaveJson refuses to write over it until it has been kept aside).
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& key);
    static bool SaveJson(const std::string& key, const nlohmann::ordered_json& value);
    static void DeleteKey(const std::string& key);

    /// Typed records: T provides ToJson() -> ordered_json and static FromJson(const ordered_json&) -> T
    /// (throwing on a malformed record, which is then treated as unreadable).
    template <typename T>
    static std::optional<T> Load(const std::string& key) {
        auto j = LoadJson(key);
        if (!j) return std::nullopt;
        try {
            return T::FromJson(*j);
        } catch (const std::exception& ex) {
            KeepAside(key, j->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), ex.what());
            return std::nullopt;
        }
    }
    template <typename T>
    static bool Save(const std::string& key, const T& record) {
        return SaveJson(key, record.ToJson());
    }
    /// Moves a record that did not read aside, with a log line naming the key, the reason
    /// and whether the move succeeded; false when it stays in place.
    static bool KeepAside(const std::string& key, const std::string& text, const std::string& reason);
    /// Names ("<key>.bad-<timestamp>") of the records kept aside, oldest first.
    static std::vector<std::string> AsideKeys();
    /// The text of a record kept aside, by its name.
    static std::optional<std::string> AsideText(const std::string& asideKey);
};

}  // namespace engine::storage
