#pragma once
// A fresh, empty folder under the test temp dir, unique to this process and
// test, so suites run in parallel by ctest never share files.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

inline std::string UniqueTempDir(const std::string& what) {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = what + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                       (info ? std::string(info->name()) : std::string("x"));
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace testsupport
