// brickhatch_journey: the scripted player's game with the journey's photographer on top
// (see JourneyShots.h).
#include "Installers.h"
#include "e2e/JourneyShots.h"
#include "e2e/ScriptedPlayer.h"

// Appends two installers to the game's own list, the player before the photographer, joins both
// sets of options and hands everything to GameMain. Afterwards FinishRun turns the game's exit
// code into its own, and FinishJourney receives that result.
int main(int argc, char** argv) {
    auto installers = brickhatch::GameInstallers();
    installers.push_back(brickhatch::e2e::InstallScriptedPlayer);
    installers.push_back(brickhatch::e2e::InstallJourneyShots);
    auto options = brickhatch::GameCommandLineOptions();
    for (auto& o : brickhatch::e2e::ScriptCommandLineOptions()) options.push_back(std::move(o));
    for (auto& o : brickhatch::e2e::JourneyCommandLineOptions()) options.push_back(std::move(o));
    const int rc = brickhatch::GameMain(argc, argv, installers, options);
    return brickhatch::e2e::FinishJourney(brickhatch::e2e::FinishRun(rc));
}
