// The kill test: the game is played and killed with SIGKILL at moments drawn
// from a seed, then reopened, again and again on one data folder. After every
// kill the save store must open, hold only whole records, and not be behind
// the progress the game held as saved (level and attempt, coins, owned
// items), read with SQLite itself and through the game's own load.
//
// A failure names the case's seed and the run; the same seed replays the same
// choices (the kill frame, the player's seed, the shop and gift visits). The kill
// lands a seeded fraction of a frame after the chosen frame ended (or, in
// every other run, after the first frame from there in which a save
// returned), so it can fall anywhere in a frame, a store write included; no
// verdict depends on where it fell.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "endurance/ChildGame.h"
#include "endurance/SaveCheck.h"
#include "support/TempDir.h"

#ifndef BRICKHATCH_KILL_RUNS
#define BRICKHATCH_KILL_RUNS 25
#endif

namespace brickhatch::endurance {
namespace {

namespace fs = std::filesystem;

std::string Describe(const Progress& p) {
    std::string s = "level " + std::to_string(p.level) + " attempt " + std::to_string(p.attempt) + ", coins";
    for (const auto& [c, n] : p.coins) s += " " + c + "=" + std::to_string(n);
    s += ", owned";
    for (const auto& o : p.owned) s += " " + o;
    return s;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += "\n  " + s;
    return out;
}

// The checks after one kill; returns the problems.
std::vector<std::string> CheckAfterKill(const std::string& dir, const std::string& journal) {
    std::vector<std::string> problems;
    const std::optional<Progress> saved = LastSaved(journal, problems);
    const std::optional<Progress> direct = ReadStoreDirectly(dir, problems);
    const std::optional<Progress> game = ReadStoreAsTheGame(dir, problems);
    CheckEventLogs(dir, problems);
    if (saved) {
        if (direct)
            for (const auto& why : BehindBy(*direct, *saved)) problems.push_back("store (SQLite): " + why);
        if (game)
            for (const auto& why : BehindBy(*game, *saved)) problems.push_back("store (game's load): " + why);
    }
    return problems;
}

struct KillCase {
    const char* name;
    std::uint64_t seed;
};
// Names the case in ctest's list rather than its bytes.
void PrintTo(const KillCase& c, std::ostream* os) { *os << "seed " << c.seed; }

class SaveSurvivesKills : public ::testing::TestWithParam<KillCase> {};

TEST_P(SaveSurvivesKills, EveryKillReopensOnWholeProgressNotBehindTheLastSave) {
    const KillCase c = GetParam();
    const std::string dir = testsupport::UniqueTempDir(std::string("kill_") + c.name);
    const std::string journal = dir + "/probe.jsonl";
    const std::string log = dir + "/game.log";
    std::mt19937_64 rng(c.seed);
    auto draw = [&rng](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };

    int shopRuns = 0, giftRuns = 0;
    for (int run = 0; run < BRICKHATCH_KILL_RUNS; ++run) {
        const std::string where = "case " + std::string(c.name) + " seed " + std::to_string(c.seed) + " run " +
                                  std::to_string(run);
        // Up to two and a half minutes of play: the start-up, count-downs, fights, results and reloads.
        const long long frame = draw(20, 9000);
        const long long extraMicros = draw(0, 6000);
        const long long playerSeed = draw(1, 1000000);
        const bool shop = draw(0, 2) == 0;
        const bool gift = draw(0, 2) == 0;
        // Every other run dies just after a save returned (a level result, coins, an item).
        const bool afterSave = draw(0, 1) == 0;
        std::vector<std::string> args = {"--headless",          "--seconds",       "100000",
                                         "--data-dir",          dir,               "--probe-journal",
                                         journal,               "--probe-signal-frame", std::to_string(frame),
                                         "--script-seed",       std::to_string(playerSeed), "--script-levels",
                                         "100000",              "--script-allow-error", "Check User GDPR Area"};
        if (afterSave) args.insert(args.end(), {"--probe-signal-on-change", "on"});
        if (shop || gift) {
            std::vector<std::string> none;
            const std::optional<Progress> now = ReadStoreAsTheGame(dir, none);
            const std::string level = std::to_string(now ? now->level : 1);
            if (shop) {
                // The shop on the saved level, with coins to buy with.
                if (!now || now->coins.count("Coin") == 0 || now->coins.at("Coin") < 400) GiveCoins(dir, 400);
                args.insert(args.end(), {"--script-shop-at", level});
                ++shopRuns;
            }
            if (gift) {
                // Keys from the debug panel and the gift screen's chests: coins or items won.
                args.insert(args.end(), {"--debug-panel", "on", "--script-gift-at", level});
                ++giftRuns;
            }
        }
        {
            std::ofstream(log, std::ios::app) << "==== " << where << ": kill after "
                                              << (afterSave ? "the first save from frame " : "frame ") << frame
                                              << " + " << extraMicros << " us\n";
        }
        ChildGame game(BRICKHATCH_ENDURANCE_GAME, args, log);
        ASSERT_TRUE(game.Started()) << where << ": the game did not start";
        // Generous: a frame count that takes a second here may take a minute on a loaded machine.
        ASSERT_TRUE(game.WaitForSignal(std::chrono::minutes(5)))
            << where << ": the game ended or hung before frame " << frame << "\n"
            << Tail(log, 30);
        const timespec pause{0, static_cast<long>(extraMicros) * 1000};
        nanosleep(&pause, nullptr);
        game.Kill();

        const std::vector<std::string> problems = CheckAfterKill(dir, journal);
        ASSERT_TRUE(problems.empty()) << where << " (kill after frame " << frame << " + " << extraMicros << " us):"
                                      << Lines(problems) << "\nlog tail:\n"
                                      << Tail(log, 20);
    }
    // The runs played and saved: the journal moved on.
    std::vector<std::string> problems;
    const std::optional<Progress> last = LastSaved(journal, problems);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->level > 1 || last->attempt > 1) << "no level result was ever saved: " << Describe(*last);
    std::printf("kill case %s: %d runs (%d with the shop, %d with the gift screen), last saved: %s\n", c.name,
                BRICKHATCH_KILL_RUNS, shopRuns, giftRuns, Describe(*last).c_str());
}

// Four cases of the runs, so ctest plays them side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, SaveSurvivesKills,
                         ::testing::Values(KillCase{"a", 3401}, KillCase{"b", 3402}, KillCase{"c", 3403},
                                           KillCase{"d", 3404}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brickhatch::endurance
