#include "data/save/UserProgressManager.h"

#include <limits>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/core/RunState.h"

namespace OrvanGames::UserSaveData {

UserProgressManager& UserProgressManager::Instance() { return LazyInstance<UserProgressManager>::Get(); }

void UserProgressManager::ResetForTests() { LazyInstance<UserProgressManager>::Reset(); }

namespace {
// The counters grow without bound; at the largest int they stay, since a wrap
// would read back as level 1 and lose the player's progress.
int OneMore(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"UserProgressManager", &UserProgressManager::ResetForTests};
}  // namespace

void UserProgressManager::CompleteLevel(bool isWin) {
    if (isWin) {
        data.LevelIndex = OneMore(data.LevelIndex);
        data.PlayCount = 1;
    } else {
        data.PlayCount = OneMore(data.PlayCount);
    }
    Save();
}

std::string UserProgressManager::LoadLevel(int indexLevel) const {
    std::string path = LinkDataLevel;
    if (auto at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, std::to_string(indexLevel));
    engine::Log::Info("PathLevel: " + path);
    return engine::Resources::HasTemplate(path) ? path : std::string();
}

}  // namespace OrvanGames::UserSaveData
