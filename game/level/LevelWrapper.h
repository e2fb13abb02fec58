#pragma once
// Turns the saved level number, which grows without bound, into the number of
// a level template that exists, and loads that template.
#include <memory>
#include <string>

namespace OrvanGames {

class LevelTemplate;

class LevelWrapper {
public:
    /// Resource path of a level template; {0} is the template number.
    static constexpr const char* LEVEL_RS_PATH = "LevelData/Level_{0}";
    /// Copied from the global tuning asset at every lookup.
    inline static int MAX_LEVEL = 25;
    inline static int RESET_LEVEL = 6;

    /// The template for a level number, or nullptr when that resource does not exist.
    static std::shared_ptr<const LevelTemplate> GetLevelPrefabFromIndex(int index);

    /// The template number for a level number under the given limits: below 1
    /// gives 1; past `maxLevel` the numbers cycle through resetLevel..maxLevel.
    /// Limits outside 1 <= resetLevel <= maxLevel are clamped (and logged).
    static int GetTemplateNumber(int index, int maxLevel, int resetLevel);
    /// "LevelData/Level_<n>".
    static std::string ResourcePathOf(int templateNumber);
};

}  // namespace OrvanGames
