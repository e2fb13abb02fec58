#pragma once

namespace brickhatch {
/// Runs the game with the given command line; returns the process exit code.
int GameMain(int argc, char** argv);
}
