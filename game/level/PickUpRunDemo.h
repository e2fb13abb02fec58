#pragma once
// A development view: plays level N (held in memory only, nothing is saved)
// and a scripted thumb steers the player through the level's gates and
// power-ups, for looking at them in the window:
//   brickhatch --pickup-run 10 --seconds 12 --screenshot gates.png
#include "app/GameMain.h"

namespace OrvanGames {

brickhatch::CommandLineOption PickUpRunOption();
/// Starts the view when the option was given (from the pick-ups' installer).
void StartPickUpRunIfAsked();

}  // namespace OrvanGames
