#pragma once
// The gift screen and the debug panel. The panel joins each "Gameplay"
// screen of a debug-mode run.
#include "app/GameMain.h"

namespace OrvanGames {

void InstallGiftAndDebug();
/// --debug-panel: this run as a development build in debug mode, so the panel shows.
/// --gift: opens "Gift" over the first gameplay screen (a development view).
brickhatch::CommandLineOption DebugPanelOption();
brickhatch::CommandLineOption GiftOption();

}  // namespace OrvanGames
