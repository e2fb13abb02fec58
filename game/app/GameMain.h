#pragma once

#include <functional>
#include <vector>

namespace brickhatch {
/// One subsystem's start-up step: registers its screens and templates and
/// creates its persistent services. Runs after the engine, the storage and the
/// app shell are in place and before the first screen opens.
using SubsystemInstaller = std::function<void()>;

/// Runs the game with the given command line; returns the process exit code.
/// `installers` run in the order given (see game/main.cpp): the app shell
/// builds first and knows none of them, so game/main.cpp is where the
/// subsystems are composed.
int GameMain(int argc, char** argv, const std::vector<SubsystemInstaller>& installers = {});
}
