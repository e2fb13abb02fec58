/*
 * Hands out callbacks instead of values, so the level number and the sound data are looked up at
 * each use.
 */
#include "data/GameData.h"

#include "app/util/AppShellServices.h"
#include "data/save/UserProgressManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "services/tracking/TrackingCommonMethod.h"

namespace OrvanGames {

void InstallGameData() {
    Common::TrackingCommonMethod::stageSource = [] {
        return UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex();
    };
    auto& doors = Halvorin::AppShell::Services::Defaults();
    doors.playClickSound = [] {
        if (auto data = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(data->_uiButtonClick, 1.f);
    };
    // Sets the live entry besides the default one, so the click sound is in place at once.
    Halvorin::AppShell::Services::playClickSound = doors.playClickSound;
}

}  // namespace OrvanGames
