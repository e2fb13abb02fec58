/*
 * Checks how a saved level number, which can lie below the first level or far past the last, is
 * turned into a template that exists. The plain tests pass the limits in and look only at the
 * arithmetic and the logged errors. The content tests take the limits from the shipped tuning and
 * follow a number through to its loaded template, then check that the template cache shares a
 * template without keeping it alive.
 */
#include "level/LevelWrapper.h"

#include "LevelFixture.h"
#include "level/LevelTemplate.h"

namespace {

using OrvanGames::LevelWrapper;

struct MapCase {
    int index, maxLevel, resetLevel, expected;
};

TEST(LevelWrapperTest, MapsSavedNumbersIntoTheRepeatingRange) {
    // Numbers below 1 give 1, and numbers up to maxLevel stay as they are. Beyond that the results
    // follow (index - 1) % (maxLevel - resetLevel + 1) + resetLevel: with 25 and 6, 41 gives 40 %
    // 20 + 6 = 6 and 26 gives 25 % 20 + 6 = 11.
    const MapCase cases[] = {
        {-3, 25, 6, 1}, {0, 25, 6, 1},  {1, 25, 6, 1},  {25, 25, 6, 25}, {26, 25, 6, 11}, {30, 25, 6, 15},
        {40, 25, 6, 25}, {41, 25, 6, 6}, {46, 25, 6, 11}, {61, 25, 6, 6},  {26, 25, 1, 1},  {16, 15, 6, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelWrapper::GetTemplateNumber(c.index, c.maxLevel, c.resetLevel), c.expected)
            << "level " << c.index << " with " << c.maxLevel << "/" << c.resetLevel;
}

TEST(LevelWrapperTest, LimitsOutsideTheirRangeAreClampedAndLogged) {
    testsupport::LogCapture log;
    // RESET_LEVEL above MAX_LEVEL would make the range empty and divide by zero.
    EXPECT_EQ(LevelWrapper::GetTemplateNumber(26, 25, 30), 25);
    EXPECT_EQ(LevelWrapper::GetTemplateNumber(40, 25, 30), 25);
    EXPECT_TRUE(log.Contains("RESET_LEVEL 30 is outside 1..25"));
    EXPECT_EQ(LevelWrapper::GetTemplateNumber(27, 25, 0), 2);  // 0 clamps to 1: the whole list repeats
    EXPECT_EQ(LevelWrapper::GetTemplateNumber(5, 0, 0), 1);
    // Each limit out of range is logged on every call: one error for each of the first three calls
    // and two for the last, where both limits are 0.
    EXPECT_EQ(log.Count(engine::LogType::Error), 5);
}

class LevelWrapperContentTest : public leveltest::LevelTest {};

TEST_F(LevelWrapperContentTest, LoadsTheTemplateOfTheTuningAssetsRange) {
    // The shipped tuning: MAX_LEVEL 15, RESET_LEVEL 6.
    const std::pair<int, std::string> cases[] = {
        {0, "LevelData/Level_1"}, {7, "LevelData/Level_7"}, {15, "LevelData/Level_15"},
        {16, "LevelData/Level_11"}, {21, "LevelData/Level_6"},
    };
    for (const auto& [index, path] : cases) {
        auto t = LevelWrapper::GetLevelPrefabFromIndex(index);
        ASSERT_TRUE(t) << index;
        EXPECT_EQ(t->ResourcePath(), path);
    }
    EXPECT_EQ(LevelWrapper::MAX_LEVEL, 15);
    EXPECT_EQ(LevelWrapper::RESET_LEVEL, 6);
}

TEST_F(LevelWrapperContentTest, ATemplateNumberWithoutAFileAnswersNone) {
    EXPECT_EQ(OrvanGames::LevelTemplate::Load(LevelWrapper::ResourcePathOf(99)), nullptr);
    EXPECT_EQ(OrvanGames::LevelTemplate::Load("../LevelData/Level_1"), nullptr);
}

TEST_F(LevelWrapperContentTest, ATemplateIsSharedWhileHeldAndNotKeptOnceEveryLevelLetItGo) {
    // A long run visits every template: none may stay behind once its level is gone.
    std::vector<std::weak_ptr<const OrvanGames::LevelTemplate>> visited;
    for (int n = 1; n <= 15; ++n) {  // the shipped templates
        const std::string path = LevelWrapper::ResourcePathOf(n);
        auto held = OrvanGames::LevelTemplate::Load(path);
        ASSERT_TRUE(held) << path;
        EXPECT_EQ(OrvanGames::LevelTemplate::Load(path), held) << path << " read again while a level holds it";
        // Only a weak reference is stored, and held ends with this pass of the loop, so nothing in
        // the test keeps the template alive.
        visited.push_back(held);
    }
    for (std::size_t i = 0; i < visited.size(); ++i) EXPECT_TRUE(visited[i].expired()) << "Level_" << i + 1 << " kept";
    // And read again when needed next.
    EXPECT_TRUE(OrvanGames::LevelTemplate::Load(LevelWrapper::ResourcePathOf(1)));
}

}  // namespace
