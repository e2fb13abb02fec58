// The soak: half an hour of game time played by the scripted player, every
// layer but the renderer built under ThreadSanitizer, with the ad SDK
// stand-in on its own thread playing a harsh scenario (half the loads
// unfilled, latencies up to nine seconds, rewards that come after the ad
// closed, ads whose end is never reported). It must end with no race report,
// no hang and every ad continuation run exactly once (the scripted player's
// own check).
//
// The memory is measured on the same half hour played by the uninstrumented
// game: under the sanitizer the resident size is mostly the sanitizer's own
// bookkeeping, which grows with the run. The second half of the run must not
// grow by more than 10 % (a leak per level would); the growth since the
// first level is printed beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "endurance/ChildGame.h"
#include "support/TempDir.h"

namespace brickhatch::endurance {
namespace {

struct Sample {
    int results = 0;
    long long kb = 0;
};

std::vector<Sample> ResidentSizes(const std::string& journal) {
    std::vector<Sample> out;
    std::ifstream in(journal);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("kind", "") == "rss") out.push_back({j.value("results", 0), j.value("rss_kb", 0LL)});
    }
    return out;
}

std::string Matching(const std::string& path, const std::regex& pattern, int most) {
    std::ifstream in(path);
    std::string line, out;
    int n = 0;
    while (std::getline(in, line) && n < most)
        if (std::regex_search(line, pattern)) out += line + "\n", ++n;
    return out;
}

std::vector<std::string> SoakArgs(const std::string& dir) {
    // Half an hour of the loop's time, then on to the end of the level being played.
    return {"--headless",       "--seconds",     "100000",        "--data-dir",
            dir,                "--ad-scenario", BRICKHATCH_SOAK_SCENARIO, "--probe-journal",
            dir + "/probe.jsonl", "--probe-play-for", "1800",      "--script-levels",
            "100000",           "--script-seed", "34",            "--script-allow-error",
            "Check User GDPR Area",
            // With half the loads unfilled, a pick-up's rewarded ad is often missing: the
            // game logs these at error level by design, and plays on.
            "--script-allow-error", "Cant show reward ad", "--script-allow-error", "Reward ad failed!"};
}

TEST(Soak, HalfAnHourOfPlayUnderThreadSanitizerEndsWithNoRaceNoHangEveryContinuationOnce) {
    const std::string dir = testsupport::UniqueTempDir("soak");
    const std::string log = dir + "/game.log";
    ChildGame game(BRICKHATCH_SOAK_GAME, SoakArgs(dir), log,
                   {"TSAN_OPTIONS=halt_on_error=1 exitcode=66 second_deadlock_stack=1"});
    ASSERT_TRUE(game.Started());
    // Generous: a few minutes here, far more on a loaded machine; past it the run hung.
    const int rc = game.Wait(std::chrono::minutes(40));
    const std::string races = Matching(log, std::regex("ThreadSanitizer|^    #[0-9]+ "), 60);
    EXPECT_TRUE(races.empty()) << races;
    EXPECT_NE(rc, -1) << "the run did not end (a hang), or was killed\n" << Tail(log, 30);
    EXPECT_EQ(rc, 0) << Matching(log, std::regex("scripted player: (FAILURE|seed)"), 40) << Tail(log, 15);
    EXPECT_GE(ResidentSizes(dir + "/probe.jsonl").size(), 10u) << "fewer level results than half an hour holds";
}

TEST(Soak, HalfAnHourOfPlayKeepsItsResidentSizeFlat) {
    const std::string dir = testsupport::UniqueTempDir("soak_memory");
    const std::string log = dir + "/game.log";
    ChildGame game(BRICKHATCH_ENDURANCE_GAME, SoakArgs(dir), log);
    ASSERT_TRUE(game.Started());
    const int rc = game.Wait(std::chrono::minutes(20));
    EXPECT_EQ(rc, 0) << Matching(log, std::regex("scripted player: (FAILURE|seed)"), 40) << Tail(log, 15);

    const std::vector<Sample> rss = ResidentSizes(dir + "/probe.jsonl");
    ASSERT_GE(rss.size(), 10u) << "fewer level results than half an hour holds";
    const Sample first = rss.front(), middle = rss[rss.size() / 2], last = rss.back();
    EXPECT_LE(static_cast<double>(last.kb), 1.10 * static_cast<double>(middle.kb))
        << "resident " << middle.kb << " kB after result " << middle.results << ", " << last.kb
        << " kB after result " << last.results;
    std::printf("soak memory: %zu level results; resident %lld kB after the first, %lld kB after result %d, "
                "%lld kB after the last (%+.1f %% since the first)\n",
                rss.size(), first.kb, middle.kb, middle.results, last.kb,
                100.0 * (static_cast<double>(last.kb) / static_cast<double>(first.kb) - 1.0));
}

}  // namespace
}  // namespace brickhatch::endurance
