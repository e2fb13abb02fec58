/*
 * Keeps settings and JSON save records in one SQLite database, reached through a single connection
 * under one mutex. Settings and SaveStore calls go through Ready, which takes the lock and opens
 * the database on first use, then run a statement prepared at opening. A damaged or foreign file
 * is renamed away and replaced by an empty one; other opening failures switch to a database in
 * memory. A record that cannot be read is copied to the aside table before SaveJson may replace
 * it. Helpers whose names end in Locked expect the caller to hold the mutex.
 */
#include "engine/storage/Storage.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine::storage {
namespace fs = std::filesystem;

namespace {

// Which failures mean the file itself is damaged. Anything else (busy, no
// permission, disk I/O) leaves the file where it is: renaming a database that
// another process merely holds locked would throw the player's save away.
bool IsDamaged(int rc) {
    // Extended result codes keep the primary code in their low byte: 267 becomes 11, which is
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

std::string UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // The _r form fills the caller's own struct, so threads do not share a buffer. The stamp has a
    // resolution of one second, so names built from it can repeat.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Statements prepared once per connection by TryOpen and reused by each call. A null pointer means
// the store is not open, which callers test before binding.
struct Statements {
    sqlite3_stmt* getSetting = nullptr;
    sqlite3_stmt* setSetting = nullptr;
    sqlite3_stmt* delSetting = nullptr;
    sqlite3_stmt* getRecord = nullptr;
    sqlite3_stmt* setRecord = nullptr;
    sqlite3_stmt* delRecord = nullptr;
    sqlite3_stmt* addAside = nullptr;

    void FinalizeAll() {
        // Finalizing a null statement does nothing, so a set that was only partly prepared when
        // opening failed can go through here as well.
        for (sqlite3_stmt** s : {&getSetting, &setSetting, &delSetting, &getRecord, &setRecord, &delRecord, &addAside}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
};

// The one connection with what belongs to it. The mutex guards the other fields, and since the
// connection is opened without SQLite's own locking, the handle must not be used without it.
struct Db {
    std::mutex mutex;
    sqlite3* handle = nullptr;
    std::string path;
    Statements st;
    // Records that did not read and could not be moved aside: no write may
    // replace them until they have been kept aside.
    std::set<std::string> unmovedKeys;
};

// Atomic because SetLockWait writes it before taking the database mutex, while TryOpen may be
// reading it.
std::atomic<int> g_lockWaitMs{5000};

Db& TheDb() {
    static Db* db = new Db();  // never destroyed: saves may happen during static teardown
    return *db;
}

// Separate from the database mutex because OpenLocked calls DataFolder while holding that one;
// sharing a single mutex would deadlock.
std::mutex g_folderMutex;
std::string g_folderOverride;

// The value column of settings has no declared type, so SQLite keeps integers, reals and text as
// they were bound. The typed getters rely on this. The id of aside gives its rows their order.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS aside (id INTEGER PRIMARY KEY, name TEXT NOT NULL, key TEXT NOT NULL,"
    " reason TEXT NOT NULL, text TEXT NOT NULL);";

// Outcome of one opening attempt. OpenLocked reads rc and foreign to choose between moving the
// file aside and leaving it alone.
struct OpenResult {
    bool ok = false;
    int rc = SQLITE_OK;
    std::string reason;
    // The file is a database, but not one of this store's shape.
    bool foreign = false;
};

void CloseLocked(Db& db) {
    // Statements go first, because sqlite3_close_v2 keeps a connection alive until its last
    // statement is finalized.
    db.st.FinalizeAll();
    if (db.handle) sqlite3_close_v2(db.handle);
    db.handle = nullptr;
    db.path.clear();
    // These marks describe rows of the file being closed and mean nothing for the next one.
    db.unmovedKeys.clear();
}

// The tables this store reads and writes, with the columns it uses. A file
// whose tables have another shape (another program's database, a view in a
// table's place) would fail every statement, so it is treated as foreign.
std::optional<std::string> SchemaProblem(sqlite3* h) {
    struct Table {
        const char* name;
        std::vector<std::string> columns;
    };
    // Further columns or tables are accepted; the check asks just for those listed here.
    const Table tables[] = {
        {"settings", {"key", "value"}},
        {"records", {"key", "json"}},
        {"aside", {"id", "name", "key", "reason", "text"}},
    };
    for (const Table& t : tables) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT type FROM sqlite_schema WHERE name = ?1", -1, &s, nullptr) != SQLITE_OK)
            return std::string("cannot read the schema: ") + sqlite3_errmsg(h);
        sqlite3_bind_text(s, 1, t.name, -1, SQLITE_STATIC);
        std::string type;
        // No row leaves the type empty, which is reported as missing. A view of the same name
        // gives "view" and is refused too.
        if (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* v = sqlite3_column_text(s, 0);
            type = v ? reinterpret_cast<const char*>(v) : "";
        }
        sqlite3_finalize(s);
        if (type != "table") return std::string("'") + t.name + "' is " + (type.empty() ? "missing" : "a " + type);

        std::set<std::string> have;
        if (sqlite3_prepare_v2(h, "SELECT name FROM pragma_table_info(?1)", -1, &s, nullptr) != SQLITE_OK)
            return std::string("cannot read the schema: ") + sqlite3_errmsg(h);
        sqlite3_bind_text(s, 1, t.name, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* v = sqlite3_column_text(s, 0);
            if (v) have.insert(reinterpret_cast<const char*>(v));
        }
        sqlite3_finalize(s);
        for (const std::string& c : t.columns)
            if (!have.count(c)) return std::string("table '") + t.name + "' has no column '" + c + "'";
    }
    return std::nullopt;
}

// The reason comes by value because sqlite3_errmsg returns memory owned by the handle, and
// CloseLocked lets go of that handle before the text is used.
OpenResult Fail(Db& db, int rc, std::string reason) {
    CloseLocked(db);
    return {false, rc, std::move(reason)};
}

// On success the handle, statements and path are set; failures go through Fail, which leaves the
// Db closed and empty. The steps build on one another: the tables must exist before their shape is
// checked, and the shape must fit before statements on them can be prepared.
OpenResult TryOpen(Db& db, const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and it carries the better
        // message. It still has to be closed, which Fail does.
        std::string msg = db.handle ? sqlite3_errmsg(db.handle) : sqlite3_errstr(rc);
        return Fail(db, rc, msg);
    }
    sqlite3_extended_result_codes(db.handle, 1);
    // Makes SQLite wait this long for another connection's lock before it reports busy.
    sqlite3_busy_timeout(db.handle, g_lockWaitMs.load());
    char* err = nullptr;
    // Leaves the code in rc as well as returning success, since failExec and the foreign test
    // below read rc.
    auto exec = [&](const char* sql) {
        rc = sqlite3_exec(db.handle, sql, nullptr, nullptr, &err);
        return rc == SQLITE_OK;
    };
    auto failExec = [&]() {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return Fail(db, rc, msg);
    };
    // WAL keeps readers and the one writer apart and makes a killed process
    // harmless; FULL sync puts each commit on disk before the call returns.
    if (!exec("PRAGMA journal_mode=WAL;")) return failExec();
    if (!exec("PRAGMA synchronous=FULL;")) return failExec();
    if (!exec(kSchema)) {
        // The tables exist only if absent: a plain error here is a name already taken by something else.
        const bool foreign = (rc & 0xff) == SQLITE_ERROR;
        OpenResult r = failExec();
        r.foreign = foreign;
        return r;
    }
    // CREATE TABLE IF NOT EXISTS passes silently over an existing table with other columns, so the
    // shape needs its own check.
    if (auto problem = SchemaProblem(db.handle)) {
        OpenResult r = Fail(db, SQLITE_FORMAT, "not a save database of this game: " + *problem);
        r.foreign = true;
        return r;
    }

    // A file with a valid header but damaged pages only shows it when read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db.handle, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, sqlite3_errmsg(db.handle));
    std::string verdict;
    rc = sqlite3_step(check);
    // A row is the normal outcome, so rc is set back to OK and afterwards stands for real errors.
    // The check answers with the single row "ok" or with descriptions of the damage, of which the
    // first is kept as the reason.
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return Fail(db, rc, sqlite3_errmsg(db.handle));
    // An empty verdict, as when no row came, counts as damage too.
    if (verdict != "ok") return Fail(db, SQLITE_CORRUPT, "integrity check: " + verdict);

    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        rc = sqlite3_prepare_v3(db.handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        return rc == SQLITE_OK;
    };
    if (!prep("SELECT value FROM settings WHERE key = ?1", &db.st.getSetting) ||
        !prep("INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", &db.st.setSetting) ||
        !prep("DELETE FROM settings WHERE key = ?1", &db.st.delSetting) ||
        !prep("SELECT json FROM records WHERE key = ?1", &db.st.getRecord) ||
        !prep("INSERT OR REPLACE INTO records (key, json) VALUES (?1, ?2)", &db.st.setRecord) ||
        !prep("DELETE FROM records WHERE key = ?1", &db.st.delRecord) ||
        !prep("INSERT INTO aside (name, key, reason, text) VALUES (?1, ?2, ?3, ?4)", &db.st.addAside)) {
        return Fail(db, rc, sqlite3_errmsg(db.handle));
    }
    // Set last, so a non-empty path means that opening went through.
    db.path = path;
    return {true, SQLITE_OK, {}};
}

// Renames a damaged database (and its journal files, which belong to it and
// must not be replayed into the new one) out of the way.
std::string MoveAside(const std::string& path) {
    std::string stamp = UtcStamp();
    std::string target = path + ".corrupt-" + stamp;
    // Two moves within the same second would share a name: the second gets "-1" at the end, a
    // third "-2".
    for (int n = 1; fs::exists(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("Could not move the damaged save database " + path + " aside: " + ec.message());
        fs::remove(path, ec);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        // Which of these files exist depends on the journal mode and on how the last process
        // ended, so an absent one is normal.
        if (!fs::exists(side, ec)) continue;
        // The suffix goes after the new database name, because SQLite looks for a journal under
        // the name of its database plus the suffix. The renamed set therefore still belongs
        // together.
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    return target;
}

bool OpenLocked(Db& db, const std::string& folder) {
    // Lets go of the current connection first, so opening again also works as switching folders.
    CloseLocked(db);
    std::string dir = folder.empty() ? DataFolder() : folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string path = (fs::path(dir) / "save.db").string();
    // A folder that cannot be created is reported as SQLITE_CANTOPEN, which does not count as
    // damage, so it leads to the memory store and not to MoveAside.
    OpenResult r = ec ? OpenResult{false, SQLITE_CANTOPEN, "cannot create folder: " + ec.message()} : TryOpen(db, path);
    if (r.ok) return true;
    if (r.foreign || IsDamaged(r.rc)) {
        std::string aside = MoveAside(path);
        Log::Error("Save database " + path + " could not be read (" + r.reason + "); moved aside to " + aside +
                   " and started empty");
        // One retry on the now free name. It overwrites r, so a second failure is logged with its
        // own reason.
        r = TryOpen(db, path);
        if (r.ok) return true;
    }
    // The file stays untouched; the game runs on a store that lives in memory.
    Log::Error("Save database " + path + " could not be opened (" + r.reason +
               "); this run keeps its settings and saves in memory only");
    // False from here means that nothing will be kept on disk, not that the store is unusable:
    // reads and writes work in memory. If even this fails the handle stays null, and the next call
    // through Ready tries to open again.
    OpenResult mem = TryOpen(db, ":memory:");
    // DatabasePath then names the intended file instead of ":memory:".
    if (mem.ok) db.path = path;
    return false;
}

Db& Ready(std::unique_lock<std::mutex>& lock) {
    Db& db = TheDb();
    // The lock is moved into the caller's variable, so it outlasts this function and is held until
    // the caller's scope ends.
    lock = std::unique_lock(db.mutex);
    // The result is ignored on purpose: a memory store serves as well, and a store that did not
    // open shows as null statements. After Close this opens the database again.
    if (!db.handle) OpenLocked(db, {});
    return db;
}

// Runs one prepared statement to its end; logs and returns false on failure.
bool RunWrite(Db& db, sqlite3_stmt* s, const std::string& what) {
    int rc = sqlite3_step(s);
    // The reset makes the statement ready for its next use but keeps its bindings, so those are
    // cleared separately to keep old values out of the next call.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Storage: could not " + what + ": " + sqlite3_errmsg(db.handle));
    return false;
}

void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the statement
    // runs. Passing the length keeps zero bytes inside the text.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// Reads the setting value of `key` through `read` (called with the statement on a row).
template <typename F>
bool ReadSetting(const std::string& key, F&& read) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    sqlite3_stmt* s = db.st.getSetting;
    if (!s) return false;
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    bool found = false;
    if (rc == SQLITE_ROW) {
        // The callback returns false for a value of another type, which then counts as not found.
        // It runs with the lock held and must not call Settings or SaveStore, as the mutex is not
        // recursive.
        found = read(s);
    } else if (rc != SQLITE_DONE) {
        Log::Error("Storage: could not read setting '" + key + "': " + sqlite3_errmsg(db.handle));
    }
    // Done after errors as well: a SELECT left standing on a row would keep its read transaction
    // open.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

template <typename Bind>
void WriteSetting(const std::string& key, Bind&& bind) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    sqlite3_stmt* s = db.st.setSetting;
    if (!s) return;
    BindText(s, 1, key);
    // The key is parameter 1; the callback fills parameter 2 and thereby decides the stored type.
    bind(s);
    RunWrite(db, s, "store setting '" + key + "'");
}

}  // namespace

// Picks the first that is set: the override, BRICKHATCH_DATA_DIR, an absolute XDG_DATA_HOME, HOME,
// then the current directory. With just HOME set to /home/player the result is
// /home/player/.local/share/brickhatch. The folder is created here too; a failure is logged and
// the path is still returned.
std::string DataFolder() {
    std::string dir;
    {
        // The lock covers the copy alone, so the file system work below runs without it.
        std::lock_guard lock(g_folderMutex);
        dir = g_folderOverride;
    }
    if (dir.empty()) {
        const char* env = std::getenv("BRICKHATCH_DATA_DIR");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (env && *env) {
            dir = env;
        } else if (xdg && *xdg == '/') {  // relative values are to be ignored
            dir = (fs::path(xdg) / "brickhatch").string();
        } else if (home && *home) {
            dir = (fs::path(home) / ".local" / "share" / "brickhatch").string();
        } else {
            dir = (fs::current_path() / ".brickhatch").string();
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Could not create the data folder " + dir + ": " + ec.message());
    return dir;
}

// Affects later DataFolder calls. A database that is already open stays on its file until it is
// opened again.
void SetDataFolder(const std::string& dir) {
    std::lock_guard lock(g_folderMutex);
    g_folderOverride = dir;
}

// Replaces a connection that is already open. False means that the store on disk is not in use,
// though the memory store may be.
bool Storage::Open(const std::string& folder) {
    Db& db = TheDb();
    std::lock_guard lock(db.mutex);
    return OpenLocked(db, folder);
}

// Not final: the next Settings or SaveStore call opens the database again, and then in
// DataFolder(), not in a folder once passed to Open.
void Storage::Close() {
    Db& db = TheDb();
    std::lock_guard lock(db.mutex);
    CloseLocked(db);
}

// Does not open anything itself, and is true for the memory store as well.
bool Storage::IsOpen() {
    Db& db = TheDb();
    std::lock_guard lock(db.mutex);
    return db.handle != nullptr;
}

void Storage::SetLockWait(std::chrono::milliseconds wait) {
    // Stored first so that a later open picks it up, then applied to the connection if there is
    // one.
    g_lockWaitMs = static_cast<int>(wait.count());
    Db& db = TheDb();
    std::lock_guard lock(db.mutex);
    if (db.handle) sqlite3_busy_timeout(db.handle, g_lockWaitMs.load());
}

std::string Storage::DatabasePath() {
    Db& db = TheDb();
    std::lock_guard lock(db.mutex);
    return db.path;
}

// True for a value of whatever type, so a key can exist while GetInt still returns its default
// because a string is stored.
bool Settings::HasKey(const std::string& key) {
    return ReadSetting(key, [](sqlite3_stmt*) { return true; });
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    int out = defaultValue;
    ReadSetting(key, [&](sqlite3_stmt* s) {
        // Values are not converted between types: a number written by SetFloat gives GetInt its
        // default. The type is asked before the value is read, since reading a column can convert
        // it.
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return false;
        out = sqlite3_column_int(s, 0);
        return true;
    });
    return out;
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    float out = defaultValue;
    ReadSetting(key, [&](sqlite3_stmt* s) {
        // Whole numbers pass this test too: SetFloat(2) binds a real, and the untyped column keeps
        // it as one.
        if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return false;
        out = static_cast<float>(sqlite3_column_double(s, 0));
        return true;
    });
    return out;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    std::string out = defaultValue;
    ReadSetting(key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The byte count is asked after the text, so it counts the UTF-8 form just fetched. Using
        // it instead of a terminator keeps embedded zero bytes.
        out.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        return true;
    });
    return out;
}

void Settings::SetInt(const std::string& key, int value) {
    WriteSetting(key, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void Settings::SetFloat(const std::string& key, float value) {
    // Widening to double is exact, so a finite value reads back unchanged. SQLite stores NaN as
    // NULL, which GetFloat answers with its default.
    WriteSetting(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void Settings::SetString(const std::string& key, const std::string& value) {
    WriteSetting(key, [&](sqlite3_stmt* s) { BindText(s, 2, value); });
}

void Settings::DeleteKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    if (!db.st.delSetting) return;
    BindText(db.st.delSetting, 1, key);
    // Deleting a key that is not there also succeeds, without a log line.
    RunWrite(db, db.st.delSetting, "delete setting '" + key + "'");
}

// Looks for the row without parsing it, so a record that LoadJson would refuse still counts as
// present. A failed read is logged and reported as false.
bool SaveStore::HasKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    sqlite3_stmt* s = db.st.getRecord;
    if (!s) return false;
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("Storage: could not read record '" + key + "': " + sqlite3_errmsg(db.handle));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_ROW;
}

namespace {

// Reads the stored text of `key`; called with the lock held.
std::optional<std::string> ReadRecordLocked(Db& db, const std::string& key) {
    sqlite3_stmt* s = db.st.getRecord;
    // An empty result stands for an absent record, a store that is not open and a failed read
    // alike; the failed read is logged.
    if (!s) return std::nullopt;
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    std::optional<std::string> text;
    if (rc == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        text.emplace(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    } else if (rc != SQLITE_DONE) {
        Log::Error("Storage: could not read record '" + key + "': " + sqlite3_errmsg(db.handle));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return text;
}

// Copies the record to the aside table and removes it, in one transaction:
// it is never lost and never in both places. Called with the lock held; logs
// what happened.
bool KeepAsideLocked(Db& db, const std::string& key, const std::string& text, const std::string& reason) {
    std::string failure;
    // Built from key and second, so two copies can have the same name. The table allows that, and
    // AsideText returns the newest.
    const std::string name = key + ".bad-" + UtcStamp();
    if (!db.st.addAside || !db.st.delRecord) {
        failure = "the store is not open";
    } else if (sqlite3_exec(db.handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // IMMEDIATE takes the write lock at BEGIN, so a competing writer shows up here, before
        // either table has changed.
        failure = sqlite3_errmsg(db.handle);
    } else {
        BindText(db.st.addAside, 1, name);
        BindText(db.st.addAside, 2, key);
        BindText(db.st.addAside, 3, reason);
        BindText(db.st.addAside, 4, text);
        bool ok = RunWrite(db, db.st.addAside, "keep record '" + key + "' aside");
        if (ok) {
            BindText(db.st.delRecord, 1, key);
            ok = RunWrite(db, db.st.delRecord, "remove unreadable record '" + key + "'");
        }
        if (ok && sqlite3_exec(db.handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            // The mark is lifted after the commit has succeeded; before that the original row may
            // still come back through a rollback.
            db.unmovedKeys.erase(key);
            Log::Error("Save record '" + key + "' could not be read (" + reason + "); kept aside as '" + name +
                       "' and treated as absent");
            return true;
        }
        // Fetched before the rollback, which would replace the connection's last error.
        failure = sqlite3_errmsg(db.handle);
        sqlite3_exec(db.handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // From now on SaveJson does not overwrite this key until a copy has been made. The mark is
    // held in memory and goes when the database is closed.
    db.unmovedKeys.insert(key);
    Log::Error("Save record '" + key + "' could not be read (" + reason + ") and could not be kept aside (" +
               failure + "); it stays in place and is not written over until it can be kept aside");
    return false;
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

}  // namespace

std::optional<nlohmann::ordered_json> SaveStore::LoadJson(const std::string& key) {
    std::string text;
    {
        std::unique_lock<std::mutex> lock;
        Db& db = Ready(lock);
        auto stored = ReadRecordLocked(db, key);
        if (!stored) return std::nullopt;
        // Moved out of the locked block so that parsing, which can take a while, does not hold up
        // other callers.
        text = std::move(*stored);
        // Checked before anything parses or walks the text.
        if (text.size() > kMaxRecordBytes) {
            KeepAsideLocked(db, key, text,
                            "the record is " + SizeText(text.size()) + ", over the limit of " +
                                SizeText(kMaxRecordBytes));
            return std::nullopt;
        }
        if (!engine::json::WithinDepth(text)) {
            KeepAsideLocked(db, key, text,
                            "the record is nested deeper than " + std::to_string(engine::json::kMaxDepth) + " levels");
            return std::nullopt;
        }
    }
    try {
        // The parser throws on malformed text, including an empty record, and the handler below
        // turns that into an absent record.
        return nlohmann::ordered_json::parse(text);
    } catch (const std::exception& ex) {
        // This version takes the mutex itself, so it has to be called after the block above has
        // released it. The parser's message becomes the stored reason.
        KeepAside(key, text, ex.what());
        return std::nullopt;
    }
}

bool SaveStore::SaveJson(const std::string& key, const nlohmann::ordered_json& value) {
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& ex) {
        // Text that is not valid UTF-8 cannot be written as JSON; keep the rest of the record.
        Log::Warning("Storage: record '" + key + "' holds invalid text (" + ex.what() + "); stored with replacements");
        // Same compact layout as the plain dump, but invalid bytes become the Unicode replacement
        // character instead of raising an exception.
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // The same limit LoadJson applies, measured on the serialized text in bytes.
    if (text.size() > kMaxRecordBytes) {
        // The last stored version stays; a record this large would be refused when read back.
        Log::Error("Save record '" + key + "' was not stored: it is " + SizeText(text.size()) +
                   ", over the limit of " + SizeText(kMaxRecordBytes));
        return false;
    }
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    sqlite3_stmt* s = db.st.setRecord;
    if (!s) return false;
    // The key is marked when an earlier attempt to set its record aside failed, for example
    // because another process held the write lock past the wait.
    if (db.unmovedKeys.count(key)) {
        // Try once more to keep the unreadable record; never replace it without a copy.
        auto stored = ReadRecordLocked(db, key);
        // On success the old row has been deleted along with the copy, so the write below inserts
        // a new one. On failure the old record stays and the caller gets false.
        if (stored && !KeepAsideLocked(db, key, *stored, "it did not read when loaded")) {
            Log::Error("Save record '" + key +
                       "' was not stored: the unreadable record in its place could not be kept aside");
            return false;
        }
        db.unmovedKeys.erase(key);
    }
    BindText(s, 1, key);
    BindText(s, 2, text);
    return RunWrite(db, s, "store record '" + key + "'");
}

void SaveStore::DeleteKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    if (!db.st.delRecord) return;
    BindText(db.st.delRecord, 1, key);
    // Once the row is gone there is nothing left to protect, so a later save may write the key
    // freely. A failed delete keeps the mark.
    if (RunWrite(db, db.st.delRecord, "delete record '" + key + "'")) db.unmovedKeys.erase(key);
}

// For callers that do not hold the lock, such as LoadJson after a parse error. The text passed in
// is what gets archived; the row is not read again.
bool SaveStore::KeepAside(const std::string& key, const std::string& text, const std::string& reason) {
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    return KeepAsideLocked(db, key, text, reason);
}

// Names are listed in order of id, so the oldest copy comes first. A store that is not open, or a
// query that cannot be prepared, gives an empty list.
std::vector<std::string> SaveStore::AsideKeys() {
    std::vector<std::string> out;
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    if (!db.handle) return out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db.handle, "SELECT name FROM aside ORDER BY id", -1, &s, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

std::optional<std::string> SaveStore::AsideText(const std::string& asideKey) {
    std::optional<std::string> out;
    std::unique_lock<std::mutex> lock;
    Db& db = Ready(lock);
    if (!db.handle) return out;
    sqlite3_stmt* s = nullptr;
    // Of several copies with the same name, the one with the highest id is returned, which is the
    // latest added.
    if (sqlite3_prepare_v2(db.handle, "SELECT text FROM aside WHERE name = ?1 ORDER BY id DESC LIMIT 1", -1, &s,
                           nullptr) != SQLITE_OK)
        return out;
    BindText(s, 1, asideKey);
    if (sqlite3_step(s) == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_finalize(s);
    return out;
}

namespace {
// Drops the override alone; an open database is neither closed nor moved by this.
void ResetDataFolder() { SetDataFolder(""); }
const RunState::Registrar kRunStateReset{"data folder override", &ResetDataFolder};
}  // namespace

}  // namespace engine::storage
