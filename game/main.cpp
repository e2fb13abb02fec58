// Brickhatch: entry point. Parses the command line and runs the frame loop.
// The game's subsystems are composed here, one installer each, in the order
// they build on one another.
#include "app/GameMain.h"
#include "data/GameData.h"
#include "services/Services.h"

int main(int argc, char** argv) {
    return brickhatch::GameMain(argc, argv, {
                                                Halvorin::FirebaseManagerNS::InstallServices,
                                                OrvanGames::InstallGameData,
                                                // one line per subsystem installer
                                            });
}
