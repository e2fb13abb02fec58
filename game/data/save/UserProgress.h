#pragma once
// The player's progress: the level number (from 1, one more per win) and the
// attempt at it (1 on the first try).
#include "data/save/JsonSaveData.h"

namespace OrvanGames::UserSaveData {

class UserProgress : public JsonSaveData {
public:
    int LevelIndex = 1;
    int PlayCount = 1;

    nlohmann::ordered_json ToJson() const override;
    /// Numbers below 1 read as 1, so no later division or index goes wrong.
    static UserProgress FromJson(const nlohmann::ordered_json& j);
};

}  // namespace OrvanGames::UserSaveData
