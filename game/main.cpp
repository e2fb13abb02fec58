// Brickhatch: entry point. Parses the command line and runs the frame loop.
// The game's subsystems are composed in game/Installers.cpp, one installer
// each, in the order they build on one another.
#include "Installers.h"
#include "app/GameMain.h"

int main(int argc, char** argv) {
    return brickhatch::GameMain(argc, argv, brickhatch::GameInstallers(), brickhatch::GameCommandLineOptions());
}
