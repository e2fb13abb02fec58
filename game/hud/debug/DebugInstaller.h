#pragma once
// The gift screen and the debug panel. The panel joins each "Gameplay"
// screen of a debug-mode run.
#include "app/GameMain.h"

namespace OrvanGames {

void InstallGiftAndDebug();
/// --debug-panel: this run in debug mode (development builds), so the panel shows.
/// --gift: opens "Gift" over the first gameplay screen (a development view).
brickhatch::CommandLineOption DebugPanelOption();
brickhatch::CommandLineOption GiftOption();

}  // namespace OrvanGames
