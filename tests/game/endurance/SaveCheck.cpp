/*
 * Turns what a killed game left on disk into Progress values and names what is wrong with them.
 * LastSaved fills one from the probe's journal, ReadStoreDirectly through SQLite and
 * ReadStoreAsTheGame through the save managers, so BehindBy can hold either reading of the store
 * against the journal. Findings are appended as text to the caller's list, and reading goes on
 * where it can, so one call may report several. ReadStoreAsTheGame and GiveCoins work on the
 * game's shared Storage and RunState; both reset the managers after opening and again before
 * closing, so no folder's progress carries over to the next.
 */
#include "endurance/SaveCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinData.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/core/RunState.h"
#include "engine/storage/Storage.h"

namespace brickhatch::endurance {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Amounts come from JSON text or straight from the wallet, so a rounding difference must not count
// as a loss. With 100 saved, 99.9995 held passes and 99.99 is reported.
constexpr double kCoinSlack = 1e-3;

// The items a fresh items record owns (the save manager gives them).
void AddDefaultsWhenEmpty(Progress& p, bool recordHasItems) {
    // What counts is whether the record lists an item at all, not whether one is owned: a record
    // whose items all have IsOwned false gets no defaults. A store without a UserSkin row does get
    // them, which keeps this reading equal to the game's own.
    if (recordHasItems) return;
    p.owned.insert(OrvanGames::UserSaveData::UserSkinData::DEFAULT_CHARACTER);
    p.owned.insert(OrvanGames::UserSaveData::UserSkinData::DEFAULT_COLOR);
}

// Reads the three records from their JSON text; anything of the wrong shape is a problem.
void ReadRecord(const std::string& key, const std::string& text, Progress& p, bool& hasItems,
                std::vector<std::string>& problems) {
    // With exceptions turned off, broken text comes back as a discarded value. Text such as 5 is
    // whole JSON too, but a record has to be an object.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back("record '" + key + "' is not whole JSON: " + text.substr(0, 200));
        return;
    }
    try {
        // A key not named here only has to hold a JSON object. In the named ones a missing field
        // or wrong type throws into the catch below, and what was read before it stays: LevelIndex
        // 7 without PlayCount leaves level 7 with the default attempt 1.
        if (key == "UserProgress") {
            p.level = j.at("LevelIndex").get<int>();
            p.attempt = j.at("PlayCount").get<int>();
        } else if (key == "UserInventory") {
            for (const auto& [name, amount] : j.at("CurrencyValues").items()) p.coins[name] = amount.get<double>();
        } else if (key == "UserSkin") {
            for (const auto& [name, item] : j.at("PlayerSkinAndColorDirectionary").items()) {
                hasItems = true;
                if (item.at("IsOwned").get<bool>()) p.owned.insert(name);
            }
        }
    } catch (const std::exception& ex) {
        problems.push_back("record '" + key + "' lacks a field or has the wrong type (" + ex.what() + "): " +
                           text.substr(0, 200));
    }
}

// One text column of every row of `sql`.
std::vector<std::pair<std::string, std::string>> Rows(sqlite3* db, const char* sql, std::vector<std::string>& problems) {
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* s = nullptr;
    // A missing table shows up here. The caller then gets no rows, and the problem added is what
    // tells this from an empty table.
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        problems.push_back(std::string("cannot run '") + sql + "': " + sqlite3_errmsg(db));
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The text belongs to SQLite and is valid only until the next step, so it is copied, by
        // its byte count rather than up to a zero byte. NULL becomes an empty string.
        auto col = [&](int i) {
            const unsigned char* t = sqlite3_column_text(s, i);
            return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                     : std::string();
        };
        out.emplace_back(col(0), sqlite3_column_count(s) > 1 ? col(1) : std::string());
    }
    // The loop ends on any code other than a row, and only SQLITE_DONE means all rows were read.
    // Rows read before an error are still returned.
    if (rc != SQLITE_DONE) problems.push_back(std::string("reading '") + sql + "' failed: " + sqlite3_errmsg(db));
    // An unfinalized statement would make the caller's sqlite3_close refuse to close the database.
    sqlite3_finalize(s);
    return out;
}

}  // namespace

// A missing or empty journal gives no value and no problem, so the caller has to tell that case
// apart. The last line is read even without its newline, so one cut off by a kill is checked too.
std::optional<Progress> LastSaved(const std::string& journalPath, std::vector<std::string>& problems) {
    std::ifstream in(journalPath);
    std::optional<Progress> last;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            problems.push_back("journal line " + std::to_string(n) + " is not whole: " + line.substr(0, 200));
            continue;
        }
        // The rss and stall lines share the journal and are passed over here, as is an object
        // without a kind.
        if (j.value("kind", "") != "saved") continue;
        Progress p;
        p.level = j.at("level").get<int>();
        p.attempt = j.at("attempt").get<int>();
        for (const auto& [name, amount] : j.at("coins").items()) p.coins[name] = amount.get<double>();
        for (const auto& name : j.at("owned")) p.owned.insert(name.get<std::string>());
        // Replaced only once the whole line has been read, so the result never mixes two lines.
        last = std::move(p);
    }
    return last;
}

void CheckEventLogs(const std::string& folder, std::vector<std::string>& problems) {
    // A log that does not exist has no lines and passes. Reading stops at a file's first broken
    // line, and the next file is still checked.
    for (const char* name : {"analytics.jsonl", "attribution.jsonl", "crash.jsonl"}) {
        std::ifstream in(fs::path(folder) / name);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                problems.push_back(std::string(name) + " line " + std::to_string(n) + " is not whole: " +
                                   line.substr(0, 200));
                break;
            }
        }
    }
}

std::optional<Progress> ReadStoreDirectly(const std::string& folder, std::vector<std::string>& problems) {
    std::error_code ec;
    // Looked for before save.db itself, because a sound new save.db beside the one moved aside
    // would pass the checks below. With the error code, a folder that cannot be listed gives an
    // empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().find("save.db.corrupt-") == 0)
            problems.push_back("the store was moved aside as damaged: " + entry.path().filename().string());
    const std::string path = (fs::path(folder) / "save.db").string();
    if (!fs::exists(path)) {
        problems.push_back("there is no save.db");
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    // Read-write, as the game opens it: the first connection after a kill replays the write-ahead log.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problems.push_back("save.db does not open: " + std::string(db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite usually hands out a handle even when opening fails, and it has to be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 10000);
    std::optional<Progress> out;
    const auto check = Rows(db, "PRAGMA integrity_check", problems);
    // A sound database answers with the single row "ok". Anything else, including no rows because
    // the statement failed, leaves the records unread and the result empty.
    if (check.size() != 1 || check[0].first != "ok") {
        for (const auto& row : check) problems.push_back("integrity check: " + row.first);
    } else {
        for (const auto& [name, key] : Rows(db, "SELECT name, key FROM aside", problems))
            problems.push_back("record '" + key + "' was kept aside as unreadable (" + name + ")");
        Progress p;
        bool hasItems = false;
        // The rows may come in any order and all fill the same Progress, so the defaults can be
        // added only after the last one.
        for (const auto& [key, text] : Rows(db, "SELECT key, json FROM records", problems))
            ReadRecord(key, text, p, hasItems, problems);
        AddDefaultsWhenEmpty(p, hasItems);
        out = std::move(p);
    }
    sqlite3_close(db);
    return out;
}

std::optional<Progress> ReadStoreAsTheGame(const std::string& folder, std::vector<std::string>& problems) {
    using namespace OrvanGames::UserSaveData;
    namespace storage = engine::storage;
    // A failed open is noted but does not end the read, so a returned value alone does not mean
    // the store opened.
    if (!storage::Storage::Open(folder)) problems.push_back("the game could not open its store (see the log)");
    engine::RunState::ResetAll();  // the managers load again, from this store
    Progress p;
    const auto& progress = UserProgressManager::Instance().Data();
    p.level = progress.LevelIndex;
    p.attempt = progress.PlayCount;
    for (const auto& [name, amount] : UserInventorySaveManager::Instance().Data().CurrencyValues) p.coins[name] = amount;
    for (const auto& [name, item] : UserSkinSaveManager::Instance().Data().PlayerSkinAndColorDirectionary)
        if (item.IsOwned) p.owned.insert(name);
    for (const auto& aside : storage::SaveStore::AsideKeys())
        problems.push_back("the game kept a record aside as unreadable: " + aside);
    engine::RunState::ResetAll();
    storage::Storage::Close();
    return p;
}

void GiveCoins(const std::string& folder, double coins) {
    using OrvanGames::UserSaveData::UserInventorySaveManager;
    engine::storage::Storage::Open(folder);
    engine::RunState::ResetAll();
    auto& wallet = UserInventorySaveManager::Instance();
    // Adds to what is held: 120 coins and a gift of 400 make 520. A currency not yet in the wallet
    // starts from zero.
    wallet.Data().CurrencyValues["Coin"] += static_cast<float>(coins);
    wallet.Save();
    engine::RunState::ResetAll();
    engine::storage::Storage::Close();
}

std::vector<std::string> BehindBy(const Progress& now, const Progress& saved) {
    std::vector<std::string> out;
    auto at = [](const Progress& p) {
        return "level " + std::to_string(p.level) + " attempt " + std::to_string(p.attempt);
    };
    // The level decides first: level 5 attempt 1 is ahead of level 4 attempt 2.
    if (now.level < saved.level || (now.level == saved.level && now.attempt < saved.attempt))
        out.push_back("back at " + at(now) + " after " + at(saved) + " was saved");
    bool bought = false;
    for (const auto& item : saved.owned)
        if (!now.owned.count(item)) out.push_back("item '" + item + "' is no longer owned");
    // Prices are not known here, so one new item excuses a drop in every currency, whatever its
    // size.
    for (const auto& item : now.owned) bought = bought || !saved.owned.count(item);
    for (const auto& [currency, amount] : saved.coins) {
        auto it = now.coins.find(currency);
        // A currency gone from the store counts as zero: reported if 5 was saved, fine if 0 was.
        const double held = it == now.coins.end() ? 0.0 : it->second;
        if (held + kCoinSlack < amount && !bought)
            out.push_back(currency + " went back from " + std::to_string(amount) + " to " + std::to_string(held) +
                          " with nothing bought");
        // Not excused by a purchase, since buying must not take a currency below zero.
        if (held < -kCoinSlack) out.push_back(currency + " is below zero: " + std::to_string(held));
    }
    return out;
}

}  // namespace brickhatch::endurance
