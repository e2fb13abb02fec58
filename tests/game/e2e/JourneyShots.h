#pragma once
// The journey's screenshots: the scripted player's run in the window, photographed
// at the moments a player sees (see JourneyShots.cpp for the list and the timing).
//
//   xvfb-run -a -s "-screen 0 540x960x24" build/brickhatch_journey --data-dir DIR --seconds 100000
//       --script-seed 7 --script-levels 2 --journey-shots docs --journey-take startup,countdown,collect
//
// Options (all take a value):
//   --journey-shots DIR     where the PNGs go: DIR/journey-NN-<name>.png
//   --journey-take LIST     the shots this run takes, by name, comma-separated (default: all)
//   --journey-shop-at N     on level N, during its count-down: tap the HUD's SHOP button
//
// After the run, every shot named in --journey-take that was not taken is a failure
// line and a non-zero exit code, so a journey that no longer reaches a moment is seen.
#include <string>
#include <vector>

#include "app/GameMain.h"

namespace brickhatch::e2e {

std::vector<CommandLineOption> JourneyCommandLineOptions();
/// Adds the photographer; runs after the scripted player's installer.
void InstallJourneyShots();
/// The shots asked for and not taken, as failure lines on stderr; the exit code.
int FinishJourney(int runExitCode);

}  // namespace brickhatch::e2e
