// The save database: values survive a reopen, a killed writer never leaves a
// torn value, and damaged data is moved aside instead of crashing or being lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace fs = std::filesystem;
using engine::storage::SaveStore;
using engine::storage::Settings;
using engine::storage::Storage;
using nlohmann::ordered_json;

namespace {

// Returns a new, empty directory and deletes leftovers of the same name. It may be called only
// while a test is running, since current_test_info is null otherwise. A test that needs several
// directories has to pass different tags, because the test name and process id stay the same.
std::string UniqueDir(const std::string& tag) {
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path p = fs::path(testing::TempDir()) /
                 ("bh-storage-" + tag + "-" + info->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// Collects the messages of level Error and above for as long as it lives. The callback captures
// this, so the object has to stay where it was built. Where it is declared decides what is
// counted: most tests create it just before the call under test.
struct LogCapture {
    std::mutex m;
    std::vector<std::string> errors;
    engine::Log::Token token;
    LogCapture() {
        token = engine::Log::Subscribe([this](const std::string& msg, const std::string&, engine::LogType t) {
            // Relies on the log types being declared in rising order of severity.
            if (t < engine::LogType::Error) return;
            std::lock_guard l(m);
            errors.push_back(msg);
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(token); }
};

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        // The tests provoke errors on purpose; this keeps them off the console.
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        dir = UniqueDir("db");
        ASSERT_TRUE(Storage::Open(dir));
    }
    void TearDown() override { Storage::Close(); }
    std::string dir;
};

// A record shaped like the game's save records.
struct Progress {
    int LevelIndex = 1;
    int PlayCount = 1;
    ordered_json ToJson() const { return {{"LevelIndex", LevelIndex}, {"PlayCount", PlayCount}}; }
    // at throws on a missing field and get<int> throws on a value that is not a number. A record
    // of the wrong shape is recognised by that exception.
    static Progress FromJson(const ordered_json& j) {
        return {j.at("LevelIndex").get<int>(), j.at("PlayCount").get<int>()};
    }
};

// Runs SQL on save.db behind the store's back, as damage from outside would.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT here leaves only this helper, not the test that called it. Callers close the store
    // first, so no second connection is in the way.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(StorageTest, ValuesSurviveAReopenWithTheirTypes) {
    Settings::SetInt("OPEN_COUNT", 7);
    Settings::SetInt("Negative", -42);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("REMOTE_CONFIG_CACHE", R"({"configData":{}})");
    Settings::SetString("Empty", "");
    Settings::SetString("Unicode", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93");
    ASSERT_TRUE(SaveStore::Save("UserProgress", Progress{5, 3}));
    // Closing and opening again makes the reads below come from the file and not from anything
    // held in memory.
    Storage::Close();
    ASSERT_TRUE(Storage::Open(dir));

    EXPECT_EQ(Settings::GetInt("OPEN_COUNT"), 7);
    EXPECT_EQ(Settings::GetInt("Negative"), -42);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("REMOTE_CONFIG_CACHE"), R"({"configData":{}})");
    EXPECT_TRUE(Settings::HasKey("Empty"));
    // An empty string is a stored value and must not be mistaken for a missing key, so the default
    // is not returned.
    EXPECT_EQ(Settings::GetString("Empty", "default"), "");
    EXPECT_EQ(Settings::GetString("Unicode"), "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93");
    auto p = SaveStore::Load<Progress>("UserProgress");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LevelIndex, 5);
    EXPECT_EQ(p->PlayCount, 3);
}

TEST_F(StorageTest, ReadsOfAnotherTypeOrAMissingKeyGiveTheDefault) {
    Settings::SetInt("i", 3);
    Settings::SetFloat("f", 1.5f);
    Settings::SetString("s", "x");
    // Each row lists what the three getters return for one key, with -1 and "def" as the defaults.
    // There is no conversion: reading the float 1.5 as an int gives -1, not 1.
    struct Case {
        const char* key;
        int i;
        float f;
        const char* s;
    } cases[] = {
        {"i", 3, -1.f, "def"},
        {"f", -1, 1.5f, "def"},
        {"s", -1, -1.f, "x"},
        {"missing", -1, -1.f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Settings::GetInt(c.key, -1), c.i);
        EXPECT_FLOAT_EQ(Settings::GetFloat(c.key, -1.f), c.f);
        EXPECT_EQ(Settings::GetString(c.key, "def"), c.s);
    }
    // A later write of another type replaces the value.
    Settings::SetString("i", "now text");
    EXPECT_EQ(Settings::GetInt("i", -1), -1);
    EXPECT_EQ(Settings::GetString("i"), "now text");
}

TEST_F(StorageTest, DeleteRemovesOnlyItsOwnKind) {
    // The same key is used as a setting and as a record. They are separate stores, so deleting one
    // must leave the other.
    Settings::SetInt("k", 1);
    ASSERT_TRUE(SaveStore::SaveJson("k", {{"a", 1}}));
    Settings::DeleteKey("k");
    EXPECT_FALSE(Settings::HasKey("k"));
    EXPECT_TRUE(SaveStore::HasKey("k"));
    SaveStore::DeleteKey("k");
    EXPECT_FALSE(SaveStore::HasKey("k"));
    // Loading a deleted record gives an empty result and not an empty JSON object.
    EXPECT_FALSE(SaveStore::LoadJson("k"));
    Settings::DeleteKey("never-there");  // no error
}

TEST_F(StorageTest, RecordsKeepTheirFieldNamesAndOrder) {
    ordered_json skin = {{"EquipedCharacter", "Character_0"},
                         {"EquipedColor", "Color_Blue"},
                         {"NewItemNoticed", false},
                         {"PlayerSkinAndColorDirectionary", ordered_json::object()}};
    ASSERT_TRUE(SaveStore::SaveJson("UserSkin", skin));
    Storage::Close();
    ASSERT_TRUE(Storage::Open(dir));
    auto back = SaveStore::LoadJson("UserSkin");
    ASSERT_TRUE(back);
    // Comparing the dumped text and not the parsed values makes a renamed, moved or retyped field
    // fail.
    EXPECT_EQ(back->dump(),
              R"({"EquipedCharacter":"Character_0","EquipedColor":"Color_Blue","NewItemNoticed":false,)"
              R"("PlayerSkinAndColorDirectionary":{}})");
}

TEST_F(StorageTest, KeysAreDataNotSql) {
    // If the key were pasted into the statement, the quote would end the literal and the rest
    // would drop the table. "other" is read back to show that the table is still there.
    const std::string key = "x'); DROP TABLE settings; --";
    Settings::SetInt(key, 9);
    Settings::SetInt("other", 1);
    EXPECT_EQ(Settings::GetInt(key), 9);
    EXPECT_EQ(Settings::GetInt("other"), 1);
}

TEST_F(StorageTest, AnUnreadableRecordIsAbsentLoggedAndKeptAside) {
    // The first text is cut off and fails in the parser. The second is valid JSON and fails only
    // in Progress::FromJson. Both must end the same way.
    struct Case {
        const char* name;
        const char* storedText;
    } cases[] = {
        {"not json", "{\"LevelIndex\": 4, \"Play"},
        {"wrong shape", "{\"LevelIndex\": \"four\", \"PlayCount\": 1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SaveStore::Save("UserProgress", Progress{4, 2}));
        Storage::Close();
        // Joining the text into the SQL works only because neither case contains a single quote.
        std::string sql = "UPDATE records SET json = '" + std::string(c.storedText) + "' WHERE key = 'UserProgress'";
        RawExec((fs::path(dir) / "save.db").string(), sql);
        ASSERT_TRUE(Storage::Open(dir));
        // Both cases share one database, so the second round already finds the record kept by the
        // first. Only the growth by one is checked.
        std::size_t asideBefore = SaveStore::AsideKeys().size();

        // Created after Open, so the single expected error is the one from Load.
        LogCapture log;
        EXPECT_FALSE(SaveStore::Load<Progress>("UserProgress"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("UserProgress"), std::string::npos);
        EXPECT_FALSE(SaveStore::HasKey("UserProgress"));

        auto aside = SaveStore::AsideKeys();
        ASSERT_EQ(aside.size(), asideBefore + 1);
        // rfind with position 0 tests for a prefix. The newest entry is expected at the end of the
        // list.
        EXPECT_EQ(aside.back().rfind("UserProgress.bad-", 0), 0u);
        auto kept = SaveStore::AsideText(aside.back());
        ASSERT_TRUE(kept);
        // Valid JSON is compared by value, since its layout may change on the way. Text that does
        // not parse has to be kept byte for byte.
        if (ordered_json::accept(c.storedText)) {
            EXPECT_EQ(ordered_json::parse(*kept), ordered_json::parse(c.storedText));
        } else {
            EXPECT_EQ(*kept, c.storedText);
        }

        // The caller's fresh default can be saved in its place.
        ASSERT_TRUE(SaveStore::Save("UserProgress", Progress{}));
        // The default level is 1 while the record saved at the top of the loop had 4, so this
        // value can come only from the new save.
        EXPECT_EQ(SaveStore::Load<Progress>("UserProgress")->LevelIndex, 1);
    }
}

// Stored text the JSON library cannot safely walk (nested too deep) or that is
// far larger than any record, is kept aside before it is parsed.
TEST_F(StorageTest, ARecordTooDeepOrTooLargeIsKeptAsideBeforeItIsParsed) {
    // A null reason means the record has to load normally. The rows 256 and 257 sit on both sides
    // of the depth limit. The last text holds kMaxRecordBytes letters plus 17 characters of JSON
    // around them, so it is just over the size limit.
    struct Case {
        const char* name;
        std::string storedText;
        const char* reason;
    } cases[] = {
        {"50,000 levels deep", std::string(50000, '[') + std::string(50000, ']'), "nested deeper than 256"},
        {"brackets inside text do not count", "{\"PlayerName\":\"" + std::string(1000, '[') + "\"}", nullptr},
        {"257 levels deep", std::string(257, '[') + std::string(257, ']'), "nested deeper than 256"},
        {"256 levels deep", std::string(256, '[') + std::string(256, ']'), nullptr},
        {"over the size limit", "{\"PlayerName\":\"" + std::string(SaveStore::kMaxRecordBytes, 'x') + "\"}",
         "over the limit"},
    };
    const std::string path = (fs::path(dir) / "save.db").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also needed in the first round, since SetUp has opened the store. The record is then
        // written through a plain connection, past the store's own checks.
        Storage::Close();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // REPLACE is needed because a record that loaded well in an earlier round is still there
        // under the same key.
        ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO records (key, json) VALUES ('UserSkin', ?1)", -1,
                                     &st, nullptr),
                  SQLITE_OK);
        // SQLITE_STATIC tells SQLite not to copy the text, so it has to stay alive until the
        // statement is finalized. It does, since it belongs to the cases array.
        sqlite3_bind_text(st, 1, c.storedText.data(), static_cast<int>(c.storedText.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(raw);
        ASSERT_TRUE(Storage::Open(dir));

        LogCapture log;
        auto loaded = SaveStore::LoadJson("UserSkin");
        if (!c.reason) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(log.errors.empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.reason), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("kept aside"), std::string::npos);
        // The deepest text alone has 100,000 characters, so a message that quoted it would go far
        // beyond this.
        EXPECT_LT(log.errors[0].size(), 500u);  // the text itself is never in the line
        EXPECT_FALSE(SaveStore::HasKey("UserSkin"));
        auto kept = SaveStore::AsideText(SaveStore::AsideKeys().back());
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, c.storedText);
    }
}

TEST_F(StorageTest, ARecordTooLargeIsNotStoredAndTheLastOneStays) {
    ASSERT_TRUE(SaveStore::SaveJson("UserInventory", {{"PlayerName", "Ann"}}));
    LogCapture log;
    // The value alone is already as long as the limit, so the field name and punctuation push the
    // record over it.
    EXPECT_FALSE(SaveStore::SaveJson("UserInventory", {{"PlayerName", std::string(SaveStore::kMaxRecordBytes, 'x')}}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("over the limit"), std::string::npos);
    // The refusal has to come before the old record is touched.
    EXPECT_EQ(SaveStore::LoadJson("UserInventory")->at("PlayerName"), "Ann");
}

// Another connection holding the write lock keeps an unreadable record from
// being moved aside. The log says so (not "kept aside"), and no save replaces
// the record until a later attempt has kept it.
TEST_F(StorageTest, AnUnreadableRecordThatCannotBeKeptAsideIsNeverWrittenOver) {
    ASSERT_TRUE(SaveStore::Save("UserProgress", Progress{40, 2}));
    Storage::Close();
    const std::string path = (fs::path(dir) / "save.db").string();
    const std::string damaged = "{\"LevelIndex\": 40, \"Play";
    RawExec(path, "UPDATE records SET json = '" + damaged + "' WHERE key = 'UserProgress'");
    ASSERT_TRUE(Storage::Open(dir));
    // The lock below is held for the whole attempt, so waiting longer would only slow the test.
    Storage::SetLockWait(std::chrono::milliseconds(20));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, not at the first write. Reads still work, so the
    // store can see the damaged record but cannot move it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(SaveStore::Load<Progress>("UserProgress"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("could not be kept aside"), std::string::npos) << log.errors[0];
        // The failure message contains the words "kept aside" too, so the search includes the
        // semicolon that comes before them in the success message.
        EXPECT_EQ(log.errors[0].find("; kept aside"), std::string::npos);
        EXPECT_TRUE(SaveStore::HasKey("UserProgress"));
        EXPECT_TRUE(SaveStore::AsideKeys().empty());

        // The save has to fail: replacing the record now would destroy the only copy of the
        // damaged text.
        EXPECT_FALSE(SaveStore::Save("UserProgress", Progress{}));
    }
    // Releases the write lock, so the save further down can succeed.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The record is still the damaged text: nothing replaced it.
    sqlite3* check = nullptr;
    // Read through a separate connection, because loading it through SaveStore could itself move
    // the record aside and change what is being checked.
    ASSERT_EQ(sqlite3_open(path.c_str(), &check), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT json FROM records WHERE key = 'UserProgress'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), damaged);
    sqlite3_finalize(st);
    sqlite3_close(check);

    // Once the lock is gone the next save first keeps the record aside, then writes.
    EXPECT_TRUE(SaveStore::Save("UserProgress", Progress{}));
    auto aside = SaveStore::AsideKeys();
    // Exactly one: the failed attempts under the lock must not have left a copy as well.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SaveStore::AsideText(aside[0]), damaged);
    EXPECT_EQ(SaveStore::Load<Progress>("UserProgress")->LevelIndex, 1);
    // The lock wait is a static setting, so it is put back for the tests that follow.
    Storage::SetLockWait(std::chrono::milliseconds(5000));
}

TEST(StorageRecovery, AGarbageFileIsMovedAsideAndTheStoreStartsEmpty) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::string dir = UniqueDir("garbage");
    const std::string garbage(4096, '\x5a');
    { std::ofstream(fs::path(dir) / "save.db", std::ios::binary) << garbage; }
    // A stale journal of the damaged file must not be replayed into the new one.
    { std::ofstream(fs::path(dir) / "save.db-wal", std::ios::binary) << "stale"; }

    LogCapture log;
    ASSERT_TRUE(Storage::Open(dir));
    // One error for the whole recovery, although a journal lies beside the damaged file.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(Settings::HasKey("OPEN_COUNT"));
    Settings::SetInt("OPEN_COUNT", 1);
    EXPECT_EQ(Settings::GetInt("OPEN_COUNT"), 1);
    Storage::Close();

    int asideFiles = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // Counts the files whose name starts with the aside prefix, but not a journal moved along
        // with the database.
        if (name.rfind("save.db.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos) continue;
        ++asideFiles;
        std::ifstream in(e.path(), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The damaged file has to be kept unchanged, so that something may still be recovered from
        // it.
        EXPECT_EQ(content, garbage);
    }
    EXPECT_EQ(asideFiles, 1);
    // The second opening shows that the replacement is a proper database on disk, holding the
    // value just written.
    ASSERT_TRUE(Storage::Open(dir));
    EXPECT_EQ(Settings::GetInt("OPEN_COUNT"), 1);
    Storage::Close();
}

TEST(StorageRecovery, AFileThatCannotBeOpenedIsLeftAloneAndTheRunKeepsValuesInMemory) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::string dir = UniqueDir("cantopen");
    // A directory of that name makes the opening itself fail. That says nothing about damaged
    // contents, so the store must not move it.
    fs::create_directories(fs::path(dir) / "save.db");  // not a file at all
    LogCapture log;
    // Open returns false, yet the store is usable afterwards: the setting written below can be
    // read back in the same run.
    EXPECT_FALSE(Storage::Open(dir));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(fs::is_directory(fs::path(dir) / "save.db"));
    Settings::SetInt("k", 2);
    EXPECT_EQ(Settings::GetInt("k"), 2);
    Storage::Close();
}

// Each filler letter depends on i and on its position, so a mix of two payloads does not compare
// equal. For i = 0 the prefix "value-0:" has 8 characters and the first filler is 'a' + 8 = 'i'.
// Fillers repeat after 26 values of i, and the number in the prefix then tells them apart.
std::string Payload(int i) {
    // Long enough to span database pages, and different for every i.
    std::string s = "value-" + std::to_string(i) + ":";
    while (s.size() < 3000) s += static_cast<char>('a' + (i + s.size()) % 26);
    return s;
}

// Files that are databases but not of this store's shape, or whose pages are
// damaged behind a valid header, are moved aside like garbage: left in place
// they would make every later run keep its saves in memory only.
TEST(StorageRecovery, AForeignOrDamagedDatabaseIsMovedAsideAndLaterSavesReachTheDisk) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    struct Case {
        const char* name;
        // Called with the path of a closed database that was good until then. It damages the file
        // in a way that opening alone might not notice.
        std::function<void(const std::string& path)> spoil;
    } cases[] = {
        {"records without json",
         [](const std::string& path) {
             // The table has the right name and key, but the json column that the store reads and
             // writes is gone.
             RawExec(path, "DROP TABLE records; CREATE TABLE records (key TEXT PRIMARY KEY, other TEXT)");
         }},
        {"settings as a view",
         [](const std::string& path) {
             // The view offers the expected columns, so reading works, but SQLite does not allow
             // writes to a plain view.
             RawExec(path, "DROP TABLE settings; CREATE VIEW settings AS SELECT 'k' AS key, 1 AS value");
         }},
        {"aside as an index",
         [](const std::string& path) {
             // In SQLite indexes and tables share their names, so this index also prevents a table
             // called aside from being created.
             RawExec(path, "DROP TABLE aside; CREATE INDEX aside ON records (json)");
         }},
        {"damaged pages",
         [](const std::string& path) {
             // Every page after the header page is overwritten; the header still says "SQLite format 3".
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(0, std::ios::end);
             const auto size = static_cast<std::size_t>(f.tellg());
             // Makes sure that there are several pages behind the first one to damage.
             ASSERT_GT(size, 3u * 4096u);
             std::string junk(size - 4096, '\x5a');
             for (std::size_t i = 0; i < junk.size(); i += 7) junk[i] = static_cast<char>(i * 31);
             // Starts after the first 4096 bytes, which leaves the header valid, so a check of the
             // header alone would accept the file.
             f.seekp(4096);
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case, 0 to 3, goes into the tag. The test name is the same in each
        // round, so the directories would otherwise be one and the same.
        std::string dir = UniqueDir(std::string("spoilt-") + std::to_string(&c - cases));
        const std::string path = (fs::path(dir) / "save.db").string();
        ASSERT_TRUE(Storage::Open(dir));
        // 20 records of 3000 characters are about 60,000 bytes, well above the 3 * 4096 = 12,288
        // that the page damage asks for.
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(SaveStore::SaveJson("r" + std::to_string(i), {{"payload", Payload(i)}}));
        Settings::SetInt("OPEN_COUNT", 3);
        Storage::Close();
        c.spoil(path);

        LogCapture log;
        EXPECT_TRUE(Storage::Open(dir));
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors[0].find("moved aside"), std::string::npos) << log.errors[0];
        // A store that had fallen back to memory would not be working on this path.
        EXPECT_EQ(Storage::DatabasePath(), path);
        ASSERT_TRUE(SaveStore::Save("UserProgress", Progress{9, 1}));
        Storage::Close();

        int asideFiles = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) ++asideFiles;
        // At least one and not exactly one, because files beside the database, such as a journal,
        // may be moved under the same prefix.
        EXPECT_GE(asideFiles, 1);
        // The save went to the new file on disk, not to a store in memory.
        ASSERT_TRUE(Storage::Open(dir));
        auto p = SaveStore::Load<Progress>("UserProgress");
        ASSERT_TRUE(p);
        // 9 was saved only after the recovery, so it proves that the new file was written.
        EXPECT_EQ(p->LevelIndex, 9);
        Storage::Close();
    }
}

TEST(StorageDurability, AWriterKilledMidwayLeavesEveryCommittedValueAndNoTornOne) {
    engine::Log::SetConsoleLevel(engine::LogType::Exception);
    std::string dir = UniqueDir("kill");
    // Far more writes than are waited for, so the child is still in the middle of its work when it
    // is killed.
    constexpr int kWrites = 10000;
    constexpr int kKillAfter = 400;
    // The pipe carries acknowledgements: the child sends i only after both writes for i have
    // returned, so each number the parent reads stands for values that must survive.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        Storage::Open(dir);
        for (int i = 0; i < kWrites; ++i) {
            Settings::SetString("k" + std::to_string(i), Payload(i));
            // Ten records are overwritten again and again, so the kill can hit a replacement and
            // not only a new row.
            SaveStore::SaveJson("r" + std::to_string(i % 10), {{"i", i}, {"payload", Payload(i)}});
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // last ends as the highest acknowledged number. The loop leaves at last = 399, after 400
    // acknowledgements, and the one after the kill collects what was still in the pipe.
    int last = -1, got = 0;
    while (::read(fds[0], &got, sizeof got) == sizeof got) {
        last = got;
        if (last + 1 >= kKillAfter) break;
    }
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &got, sizeof got) == sizeof got) last = got;  // acknowledged before the kill
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Fails if the child stopped early by itself, in which case the test would prove little.
    ASSERT_GE(last, kKillAfter - 1);

    LogCapture log;
    ASSERT_TRUE(Storage::Open(dir));
    for (int i = 0; i < kWrites; ++i) {
        std::string key = "k" + std::to_string(i);
        // Up to last a value has to exist. Above it, it may be absent or complete, but never
        // partial.
        if (i <= last) {
            ASSERT_EQ(Settings::GetString(key), Payload(i)) << key;
        } else if (Settings::HasKey(key)) {
            ASSERT_EQ(Settings::GetString(key), Payload(i)) << key;  // committed but not yet acknowledged
        }
    }
    for (int r = 0; r < 10; ++r) {
        auto rec = SaveStore::LoadJson("r" + std::to_string(r));
        ASSERT_TRUE(rec) << r;
        int i = rec->at("i").get<int>();
        EXPECT_EQ(i % 10, r);
        // The last ten acknowledged numbers cover each remainder once. With last = 412, record r3
        // must hold at least 403 = 412 - 9, and r2 must hold at least 412. A later number is fine
        // if it was committed without being acknowledged.
        EXPECT_GE(i, last - 9);
        EXPECT_EQ(rec->at("payload").get<std::string>(), Payload(i));
    }
    // Opening after a kill is ordinary recovery and must not be reported as damage.
    EXPECT_TRUE(log.errors.empty());
    Storage::Close();
}

TEST(DataFolder, ChoosesTheOverrideThenTheEnvironmentThenXdgThenHome) {
    std::string base = UniqueDir("folder");
    // Each row takes away the source that won before, so the next one in rank decides. The
    // override and the environment variable are used as they are, while the XDG and home folders
    // get a brickhatch folder below them.
    struct Case {
        const char* name;
        const char* override;
        const char* env;
        const char* xdg;
        std::string expected;
    } cases[] = {
        {"override wins", "ovr", "env", "/xdg", base + "/ovr"},
        {"environment", "", "env", "/xdg", base + "/env"},
        {"xdg", "", nullptr, "XDG", base + "/XDG/brickhatch"},
        {"relative xdg is ignored", "", nullptr, "relative", base + "/home/.local/share/brickhatch"},
        {"home", "", nullptr, nullptr, base + "/home/.local/share/brickhatch"},
    };
    ::setenv("HOME", (base + "/home").c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty override means that none is set, which lets the lower sources take part.
        engine::storage::SetDataFolder(*c.override ? base + "/" + c.override : "");
        if (c.env) ::setenv("BRICKHATCH_DATA_DIR", (base + "/" + c.env).c_str(), 1);
        else ::unsetenv("BRICKHATCH_DATA_DIR");
        if (!c.xdg) ::unsetenv("XDG_DATA_HOME");
        else if (std::string(c.xdg) == "relative") ::setenv("XDG_DATA_HOME", "relative", 1);
        else ::setenv("XDG_DATA_HOME", (base + "/" + c.xdg).c_str(), 1);
        std::string got = engine::storage::DataFolder();
        EXPECT_EQ(got, c.expected);
        // The expected folders were not created by the test, so DataFolder has to create them,
        // parents included.
        EXPECT_TRUE(fs::is_directory(got));
    }
    // The override outlives the test, so it is cleared for whatever runs next in this process.
    engine::storage::SetDataFolder("");
}

}  // namespace
