// The soak: half an hour of game time played by the scripted player, every
// layer built under ThreadSanitizer, with the ad SDK stand-in on its own
// thread playing a harsh scenario (half the loads unfilled, latencies up to
// nine seconds, rewards that come after the ad closed, ads whose end is never
// reported). It must end with no race report, no hang, every ad continuation
// run exactly once (the scripted player's own check), and a resident size at
// the end within 10 % of the size after the first level.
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

TEST(Soak, HalfAnHourOfPlayUnderThreadSanitizerEndsCleanAndFlat) {
    const std::string dir = testsupport::UniqueTempDir("soak");
    const std::string journal = dir + "/probe.jsonl";
    const std::string log = dir + "/game.log";
    ChildGame game(BRICKHATCH_SOAK_GAME,
                   {"--headless", "--seconds", "1800", "--data-dir", dir, "--ad-scenario", BRICKHATCH_SOAK_SCENARIO,
                    "--probe-journal", journal, "--probe-timed-run", "on", "--script-levels", "100000",
                    "--script-seed", "34", "--script-allow-error", "Check User GDPR Area"},
                   log, {"TSAN_OPTIONS=halt_on_error=1 exitcode=66 second_deadlock_stack=1"});
    ASSERT_TRUE(game.Started());
    // Generous: a few minutes here, far more on a loaded machine; past it the run hung.
    const int rc = game.Wait(std::chrono::minutes(40));
    const std::string races = Matching(log, std::regex("ThreadSanitizer|^    #[0-9]+ "), 60);
    EXPECT_TRUE(races.empty()) << races;
    EXPECT_NE(rc, -1) << "the run did not end (a hang), or was killed\n" << Tail(log, 30);
    EXPECT_EQ(rc, 0) << Matching(log, std::regex("scripted player: (FAILURE|seed)"), 40) << Tail(log, 15);

    const std::vector<Sample> rss = ResidentSizes(journal);
    ASSERT_GE(rss.size(), 10u) << "fewer level results than half an hour holds";
    const Sample first = rss.front(), last = rss.back();
    EXPECT_LE(static_cast<double>(last.kb), 1.10 * static_cast<double>(first.kb))
        << "resident " << first.kb << " kB after the first level, " << last.kb << " kB after result " << last.results;
    std::printf("soak: %zu level results, resident %lld kB after the first, %lld kB after the last\n", rss.size(),
                first.kb, last.kb);
}

}  // namespace
}  // namespace brickhatch::endurance
