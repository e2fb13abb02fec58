/*
 * Gives a test an empty folder of its own and reads and writes the files in it. The reader checks
 * as it goes, so a broken log line fails the calling test without a check of its own.
 */
#pragma once
// Shared by the platform tests: a unique temporary folder and JSON-lines reading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bhtest {

inline std::string TempFolder(const std::string& tag) {
    // Null outside a running test, so the folder can only be requested from a test or its fixture.
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path p = std::filesystem::path(testing::TempDir()) /
                              ("bh-platform-" + tag + "-" + info->test_suite_name() + "-" + info->name() + "-" +
                               std::to_string(::getpid()));
    // A second call with the same tag in the same test wipes what the first one left.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::string& path) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Every line parsed; a line that is not a JSON object fails the test.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, broken text gives a discarded value, which is not an object and so
        // fails the check below instead of throwing.
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
        out.push_back(j);
    }
    return out;
}

}  // namespace bhtest
