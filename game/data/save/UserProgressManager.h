#pragma once
// The progress record "UserProgress": level number and attempt.
#include <string>

#include "data/save/UserProgress.h"
#include "data/save/UserSaveManager.h"

namespace OrvanGames::UserSaveData {

class UserProgressManager : public UserSaveManager<UserProgress> {
public:
    static UserProgressManager& Instance();
    /// Forgets the manager so the next access loads the record again (between tests).
    static void ResetForTests();

    std::string GetKey() const override { return "UserProgress"; }

    int GetCurrentLevelIndex() const { return data.LevelIndex; }
    /// A win moves to the next level at attempt 1; a loss counts one more attempt. Saves at once.
    void CompleteLevel(bool isWin);
    /// The resource path of a level template, or empty when none is registered there.
    std::string LoadLevel(int indexLevel) const;

    std::string LinkDataLevel = "LevelData/Level_{0}";
};

}  // namespace OrvanGames::UserSaveData
