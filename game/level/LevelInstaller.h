#pragma once
// Start-up of the level subsystem: registers the level templates, and with the
// development option "--level N" opens a view of that level from above (until
// the gameplay screen exists to show it).
#include "app/GameMain.h"

namespace OrvanGames {

void InstallLevel();
/// "--level N": show level N (the saved-level-number mapping applies) in an overview.
brickhatch::CommandLineOption LevelPreviewOption();
/// "--play N": the development scene that plays level N from its controller.
brickhatch::CommandLineOption LevelPlayOption();

}  // namespace OrvanGames
