// Data assets by resource path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Loads JSON assets from a temporary folder that each test gets for itself. The content root is
// shared by the whole process, so SetUp remembers the old one and TearDown puts it back. Tests
// write or rewrite files between loads to see whether the disk or the cache answers.
class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved = Resources::ContentRoot();
        // The process id and the test name keep test processes running side by side out of each
        // other's folder.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("res_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "_Game Setting");
        Resources::SetContentRoot(dir.string());
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it does not point at a missing
        // one.
        Resources::SetContentRoot(saved);
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // the next load sees all of it. The folder in rel must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::string saved;
    std::filesystem::path dir;
};

TEST_F(ResourcesTest, LoadsByPathCachesAndRetriesAFailedLoad) {
    EXPECT_EQ(Resources::LoadJson("_Game Setting/GameParameters"), nullptr);
    EXPECT_TRUE(log.Contains("_Game Setting/GameParameters"));
    Write("_Game Setting/GameParameters.json", R"({"levels": 3})");
    auto j = Resources::LoadJson("_Game Setting/GameParameters");
    ASSERT_NE(j, nullptr) << "a failed load is tried again";
    EXPECT_EQ((*j)["levels"], 3);
    Write("_Game Setting/GameParameters.json", R"({"levels": 4})");
    // The file now says 4, yet the same pointer comes back, so a successful load is not read
    // again.
    EXPECT_EQ(Resources::LoadJson("_Game Setting/GameParameters"), j) << "cached";
}

TEST_F(ResourcesTest, MalformedJsonAndEscapingPathsAreErrors) {
    Write("bad.json", "{ nope");
    EXPECT_EQ(Resources::LoadJson("bad"), nullptr);
    EXPECT_TRUE(log.Contains("not valid JSON"));
    // One path climbs out of the content root and the next is absolute; both must give null.
    EXPECT_EQ(Resources::LoadJson("../etc/passwd"), nullptr);
    EXPECT_EQ(Resources::LoadJson("/etc/passwd"), nullptr);
}

}  // namespace
