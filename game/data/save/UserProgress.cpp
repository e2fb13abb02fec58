/*
 * Turns the level number and attempt into JSON and back; a missing field reads as 1, and a wrong
 * kind or a number beyond int throws.
 */
#include "data/save/UserProgress.h"

#include "engine/core/Log.h"

namespace OrvanGames::UserSaveData {

nlohmann::ordered_json UserProgress::ToJson() const {
    return nlohmann::ordered_json{{"LevelIndex", LevelIndex}, {"PlayCount", PlayCount}};
}

UserProgress UserProgress::FromJson(const nlohmann::ordered_json& j) {
    UserProgress p;
    p.LevelIndex = detail::Field<int>(j, "LevelIndex", 1);
    p.PlayCount = detail::Field<int>(j, "PlayCount", 1);
    // The warning is written before the correction so that it shows the stored numbers, such as
    // level 0, attempt 4.
    if (p.LevelIndex < 1 || p.PlayCount < 1) {
        engine::Log::Warning("UserProgress: stored level " + std::to_string(p.LevelIndex) + ", attempt " +
                             std::to_string(p.PlayCount) + " below 1; read as 1");
        if (p.LevelIndex < 1) p.LevelIndex = 1;
        if (p.PlayCount < 1) p.PlayCount = 1;
    }
    return p;
}

}  // namespace OrvanGames::UserSaveData
