#pragma once
// Start-up of the level subsystem: registers the level templates, and with the
// development option "--level N" opens a view of that level from above (until
// the gameplay screen exists to show it).
#include "app/GameMain.h"

namespace OrvanGames {

void InstallLevel();
/// Opens "Gameplay" as the first screen (the start-up screen will take this over).
void OpenGameplayAtLaunch();
/// "--level N": show level N (the saved-level-number mapping applies) in an overview.
brickhatch::CommandLineOption LevelPreviewOption();
/// "--end-screen win|lose": the first level ends at once, to look at the end screens.
brickhatch::CommandLineOption EndScreenOption();
/// "--play N": the development scene that plays level N from its controller.
brickhatch::CommandLineOption LevelPlayOption();

}  // namespace OrvanGames
