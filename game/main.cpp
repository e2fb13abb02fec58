// Brickhatch: entry point. Parses the command line and runs the frame loop.
#include "app/GameMain.h"

int main(int argc, char** argv) { return brickhatch::GameMain(argc, argv); }
