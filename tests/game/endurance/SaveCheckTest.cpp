// The kill test's checks catch what they are for: progress behind the last
// save, a record cut short, a damaged file, a journal line cut short.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/save/UserProgressManager.h"
#include "endurance/SaveCheck.h"
#include "engine/core/RunState.h"
#include "engine/storage/Storage.h"
#include "support/TempDir.h"

namespace brickhatch::endurance {
namespace {

Progress At(int level, int attempt, double coins, std::set<std::string> owned) {
    Progress p;
    p.level = level;
    p.attempt = attempt;
    p.coins["Coin"] = coins;
    p.owned = std::move(owned);
    return p;
}

TEST(KillVerdict, ProgressBehindTheLastSaveIsNamed) {
    // Each case below differs from this one in a single respect where it can, so a wrong verdict
    // points at one rule of BehindBy.
    const Progress saved = At(4, 2, 100, {"Character_0", "Color_Blue"});
    struct Case {
        const char* what;
        Progress now;
        bool behind;
    };
    // Two cases guard against one rule hiding another. "A lower level" has the higher attempt, 5
    // against 2, which must not make up for the level. "Below zero" also owns a new item, which
    // excuses the drop from 100, so only the check for negative amounts can report it.
    const Case cases[] = {
        {"the same", saved, false},
        {"a later attempt", At(4, 3, 100, saved.owned), false},
        {"a later level, first attempt", At(5, 1, 100, saved.owned), false},
        {"more coins", At(4, 2, 150, saved.owned), false},
        {"a lower level", At(3, 5, 100, saved.owned), true},
        {"an earlier attempt", At(4, 1, 100, saved.owned), true},
        {"an item lost", At(4, 2, 100, {"Character_0"}), true},
        {"coins gone with nothing bought", At(4, 2, 40, saved.owned), true},
        {"coins spent on a new item", At(4, 2, 40, {"Character_0", "Color_Blue", "Character_3"}), false},
        {"below zero", At(4, 2, -5, {"Character_0", "Color_Blue", "Character_3"}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(!BehindBy(c.now, saved).empty(), c.behind) << c.what;
}

// Gives each test a folder of its own with a store written by the game's manager and closed again,
// so a test can alter the file before the readers open it.
class KillVerdictStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::UniqueTempDir("storecheck");
        engine::storage::Storage::Open(dir);
        // Comes after Open, so that the manager loads from this folder and not from what an
        // earlier test left in memory.
        engine::RunState::ResetAll();
        auto& progress = OrvanGames::UserSaveData::UserProgressManager::Instance();
        // The two calls leave level 2, attempt 2. Both differ from the 1 a fresh Progress starts
        // with, so a reader that loaded nothing cannot pass for a correct one.
        progress.CompleteLevel(true);
        progress.CompleteLevel(false);
        engine::RunState::ResetAll();
        engine::storage::Storage::Close();
    }
    void Raw(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/save.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    std::string dir;
};

TEST_F(KillVerdictStore, AWholeStoreReadsTheSameBothWays) {
    std::vector<std::string> problems;
    auto direct = ReadStoreDirectly(dir, problems);
    auto game = ReadStoreAsTheGame(dir, problems);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(direct && game);
    EXPECT_EQ(direct->level, 2);
    EXPECT_EQ(direct->attempt, 2);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->attempt, 2);
    EXPECT_EQ(direct->owned, game->owned) << "the default items count as owned both ways";
}

TEST_F(KillVerdictStore, ARecordCutShortIsNamedBothWays) {
    // The database itself stays sound and passes the integrity check; only parsing the record's
    // text can find this damage.
    Raw("UPDATE records SET json = '{\"LevelIndex\":2,\"PlayC' WHERE key = 'UserProgress'");
    std::vector<std::string> direct, game;
    // SQLite reads first, while the cut text is still in the records table; the game's load keeps
    // such a record aside.
    ReadStoreDirectly(dir, direct);
    ReadStoreAsTheGame(dir, game);
    ASSERT_FALSE(direct.empty());
    EXPECT_NE(direct.front().find("UserProgress"), std::string::npos) << direct.front();
    EXPECT_FALSE(game.empty()) << "the game keeps it aside, which the check names";
}

TEST_F(KillVerdictStore, ADamagedFileIsNamed) {
    {
        // Every page after the first: the header still says SQLite.
        const auto size = std::filesystem::file_size(dir + "/save.db");
        // Opening for both reading and writing keeps the file's contents, where writing alone
        // would empty it and lose the header.
        std::fstream f(dir + "/save.db", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        // Needs a file longer than 4096 bytes, as the sizes are unsigned. The overwritten part
        // keeps its length, so the damage is in the content and not in a shortened file.
        const std::string junk(size - 4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    std::vector<std::string> problems;
    ReadStoreDirectly(dir, problems);
    // Asks only for some problem: the damage may show as a failed statement or as rows of the
    // integrity check.
    EXPECT_FALSE(problems.empty());
}

TEST(KillVerdict, AJournalLineCutShortIsNamedAndTheLastWholeOneCounts) {
    const std::string dir = testsupport::UniqueTempDir("journal");
    {
        // The inner block closes the stream, so all three lines are in the file before LastSaved
        // opens it.
        std::ofstream j(dir + "/j.jsonl");
        j << R"({"kind":"saved","level":3,"attempt":1,"coins":{"Coin":5},"owned":["A"]})" << "\n";
        j << R"({"kind":"rss","results":1,"rss_kb":1000})" << "\n";
        j << R"({"kind":"saved","level":4,"att)" << "\n";
    }
    std::vector<std::string> problems;
    auto last = LastSaved(dir + "/j.jsonl", problems);
    ASSERT_TRUE(last);
    // The cut line already shows level 4, but nothing is taken from it, so level 3 stands. The one
    // problem is that line; the rss line between is skipped without a word.
    EXPECT_EQ(last->level, 3);
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace brickhatch::endurance
