// The level-bricks pass on a small fixture level: where the spots land, and
// that a second run writes the same file.
#include "level/LevelBricks.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "LevelFixture.h"
#include "level/LevelBuilder.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using engine::Vec3;
namespace fs = std::filesystem;

/// A 16 x 16 ground with a curb, a raised platform with its ramp, a crate, and two spawns.
const char* kFixture = R"({
  "_type": "LevelTemplate",
  "_controller": {
    "_levelData": {"_botSmart": 0.5, "_botAggressive": 0.5},
    "_collectTime": 30,
    "_playerData": {"_stickmanPos": "Spawn_Player"},
    "_enemyList": [{"_stickmanPos": "Spawn_Bot_1"}, {"_stickmanPos": "Spawn_Bot_Off"}],
    "_brickDistance": [2, 2.5],
    "_distanceAwayFromContainer": 4
  },
  "_spawnMarkers": [{"_name": "Spawn_Player", "_position": [-3, 0, -5]},
                    {"_name": "Spawn_Bot_1", "_position": [3, 0, -5]},
                    {"_name": "Spawn_Bot_Off", "_position": [0, 0, 0], "_active": false}],
  "_fightPositions": [[0, 0, 12], [2, 0, 12]],
  "_stages": [
    {"_name": "Stage_Collect", "_groundType": "Collect", "_meshes": [
      {"_name": "Ground", "_shape": "Box", "_position": [0, -0.5, 0], "_size": [16, 1, 16], "_slots": ["Ground_Surface", "Ground_Side"]},
      {"_name": "Border_Left", "_shape": "Box", "_position": [-7.75, 0.3, 0], "_size": [0.5, 0.6, 16], "_slots": ["Border"]}],
     "_obstacles": [{"_name": "Crate", "_shape": "Box", "_position": [-3, 0.6, 3], "_size": [1.2, 1.2, 1.2],
                     "_material": {"_name": "Crate", "_colors": {"_Color": "#B9804A"}}}]},
    {"_name": "Stage_Top", "_groundType": "Collect", "_meshes": [
      {"_name": "platform_Top", "_shape": "Box", "_position": [4, 0.6, 3], "_size": [6, 1.2, 6], "_slots": ["Platform_Surface", "Platform_Side"]}]},
    {"_name": "Stage_Ramp", "_groundType": "Collect", "_meshes": [
      {"_name": "Ramp_Top", "_shape": "Ramp", "_position": [4, 0.6, -1.75], "_size": [3, 1.2, 3.5], "_slots": ["Ramp_Surface", "Ramp_Side"]}]},
    {"_name": "Stage_Unused", "_groundType": "NotUse", "_meshes": [
      {"_name": "Roof", "_shape": "Box", "_position": [-4, -0.4, 20], "_size": [6, 1, 6], "_slots": ["Roof_Surface", "Roof_Side"]}]},
    {"_name": "Stage_Fight", "_groundType": "Fight", "_meshes": [
      {"_name": "Arena_Ground", "_shape": "Box", "_position": [0, -0.45, 12], "_size": [8, 1, 8], "_slots": ["Arena_Surface"]}]}
  ],
  "_brickSpots": [[100, 0, 100]]
})";

// Each test works on its own copy of the fixture, because the pass rewrites the file it is given.
class LevelBricksTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        dir = testsupport::UniqueTempDir("levelbricks");
        file = (dir / "Level_Fixture.json").string();
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(file) << kFixture;
    }
    void TearDown() override {
        fs::remove_all(dir);
        LevelTest::TearDown();
    }
    // Returns the whole file as one string, so that comparing two results covers the layout of the
    // text as well as its values.
    std::string Text() {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    std::string file;
};

TEST_F(LevelBricksTest, SpotsLieOnWalkingTopsApartAndAwayFromTheEggs) {
    auto res = OrvanGames::LevelBricks::Run(file, false);
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_TRUE(log.Contains("Spawned "));
    json doc = json::parse(Text());
    EXPECT_EQ(doc["_stages"][0]["_meshes"][0]["_name"], "Ground");  // the rest is as written
    const auto& spots = doc["_brickSpots"];
    ASSERT_EQ(static_cast<int>(spots.size()), res.spots);
    // The fixture starts with a single spot at (100, 100), far from any ground. The count here and
    // the ray checks below would fail if the pass kept it or only added to it.
    ASSERT_GT(spots.size(), 5u);

    // Check against a fresh build of the level, which the run has left behind.
    Frames(1);
    auto level = OrvanGames::LevelTemplate::FromJson(file, doc);
    ASSERT_TRUE(level);
    // The curb, crate, ramp, unused roof and fight arena also have upper faces, but no spot may
    // rest on them.
    const std::set<std::string> walkable = {"Ground", "platform_Top"};
    int onPlatform = 0;
    std::vector<Vec3> points;
    for (const auto& s : spots) points.push_back({s[0].get<float>(), s[1].get<float>(), s[2].get<float>()});
    {
        engine::Engine::ConstructionScope scope;
        OrvanGames::LevelBuilder::Instantiate(level);
    }
    for (const Vec3& p : points) {
        engine::physics::RaycastHit hit;
        // Looks straight down for at most one unit, on layer 6 only. It is an ASSERT because the
        // hit is read in the lines that follow.
        ASSERT_TRUE(engine::physics::Physics::Raycast(p, {0, -1, 0}, hit, 1.f, 1u << 6)) << p.x << "," << p.z;
        EXPECT_TRUE(walkable.count(hit.gameObject->Name())) << hit.gameObject->Name() << " at " << p.x << "," << p.z;
        // Spots float 0.35 above the surface. The ground's top is at -0.5 + 0.5 = 0, so its spots
        // are near 0.35; the platform's is at 0.6 + 0.6 = 1.2, so they are near 1.55 there.
        EXPECT_NEAR(p.y - hit.point.y, 0.35f, 0.02f);  // the sweep stops within about a centimetre of the surface
        onPlatform += hit.gameObject->Name() == "platform_Top";
        // Away from the active spawns (the switched-off slot does not count).
        EXPECT_GE(glm::distance(p, Vec3(-3, 0.35f, -5)), 4.f - 0.36f);
        // The fixture asks for a distance of 4, and the check allows 0.36 less, so 3.64 is the
        // least that passes.
        EXPECT_GE(glm::distance(p, Vec3(3, 0.35f, -5)), 4.f - 0.36f);
    }
    // The loop above would also pass with every spot on the ground, so this makes sure the
    // platform got some.
    EXPECT_GT(onPlatform, 0);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            // Two spots need the full distance on one axis only: 2 along x or 2.5 along z. A pair
            // 2 apart in x on the same z passes, a pair 1.9 and 2.4 apart fails. Pairs across the
            // ground and the platform are compared too.
            const Vec3 d = glm::abs(points[i] - points[j]);
            EXPECT_TRUE(d.x >= 2.f - 1e-3f || d.z >= 2.5f - 1e-3f)
                << points[i].x << "," << points[i].z << " and " << points[j].x << "," << points[j].z;
        }
    EXPECT_TRUE(log.Contains("Spawned 0 items."));  // the ramp: no grid point on its top
}

TEST_F(LevelBricksTest, RunningTwiceWritesTheSameFileAndClearEmptiesTheSpots) {
    ASSERT_TRUE(OrvanGames::LevelBricks::Run(file, false).ok);
    Frames(1);
    const std::string first = Text();
    // The second run starts from a file that already holds its own spots, and they must not shift
    // or add to the new ones.
    ASSERT_TRUE(OrvanGames::LevelBricks::Run(file, false).ok);
    Frames(1);
    EXPECT_EQ(Text(), first);
    EXPECT_EQ(first.back(), '\n');

    // With the flag set, the pass empties the spots and places none, and the file stays readable
    // as JSON.
    auto res = OrvanGames::LevelBricks::Run(file, true);
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.spots, 0);
    EXPECT_TRUE(json::parse(Text())["_brickSpots"].empty());
}

TEST_F(LevelBricksTest, ABrokenLevelIsReportedAndLeftAsItWas) {
    // Opening the file again cuts it to nothing first, so only this level without stages is left.
    std::ofstream(file) << R"({"_type": "LevelTemplate", "_stages": []})";
    const std::string before = Text();
    auto res = OrvanGames::LevelBricks::Run(file, false);
    EXPECT_FALSE(res.ok);
    EXPECT_NE(res.error.find("not a valid level template"), std::string::npos);
    // A rejected level must not be written back, not even with other spacing.
    EXPECT_EQ(Text(), before);
    // A path with no file is reported through the same result flag.
    EXPECT_FALSE(OrvanGames::LevelBricks::Run((dir / "missing.json").string(), false).ok);
}

}  // namespace
