/*
 * Picks the template for a saved level number: refreshes the limits from the tuning asset, folds
 * the number into the templates' range, builds the resource path and loads it. Without the asset
 * the last limits stay in use.
 */
#include "level/LevelWrapper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "level/LevelTemplate.h"

namespace OrvanGames {

int LevelWrapper::GetTemplateNumber(int index, int maxLevel, int resetLevel) {
    // The tuning asset refuses such limits; a bad pair must still never divide by zero.
    if (maxLevel < 1) {
        engine::Log::Error("LevelWrapper: MAX_LEVEL " + std::to_string(maxLevel) + " is below 1; using 1");
        maxLevel = 1;
    }
    if (resetLevel < 1 || resetLevel > maxLevel) {
        int clamped = std::clamp(resetLevel, 1, maxLevel);
        engine::Log::Error("LevelWrapper: RESET_LEVEL " + std::to_string(resetLevel) + " is outside 1.." +
                           std::to_string(maxLevel) + "; using " + std::to_string(clamped));
        resetLevel = clamped;
    }
    if (index < 1) return 1;
    if (index <= maxLevel) return index;
    // With limits 25 and 6 the cycle is 20 long: level 26 gives 25 % 20 + 6 = 11, level 40 gives
    // 25, level 41 gives 6.
    return (index - 1) % (maxLevel - resetLevel + 1) + resetLevel;
}

std::string LevelWrapper::ResourcePathOf(int templateNumber) {
    std::string path = LEVEL_RS_PATH;
    // Needs "{0}" in the pattern; without it find returns npos and replace throws.
    path.replace(path.find("{0}"), 3, std::to_string(templateNumber));
    return path;
}

std::shared_ptr<const LevelTemplate> LevelWrapper::GetLevelPrefabFromIndex(int index) {
    if (auto params = SO_GameGlobalParameters::Instance()) {
        MAX_LEVEL = params->MAX_LEVEL;
        RESET_LEVEL = params->RESET_LEVEL;
    }
    int number = GetTemplateNumber(index, MAX_LEVEL, RESET_LEVEL);
    return LevelTemplate::Load(ResourcePathOf(number));
}

}  // namespace OrvanGames
