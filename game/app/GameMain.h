#pragma once

#include <functional>
#include <vector>

namespace brickhatch {
/// One subsystem's start-up step: registers its screens and templates and
/// creates its persistent services. Runs after the app shell and the services
/// are in place and before the first screen opens.
using SubsystemInstaller = std::function<void()>;

/// Runs the game with the given command line; returns the process exit code.
/// `installers` run in the order given (see game/Installers.cpp).
int GameMain(int argc, char** argv, const std::vector<SubsystemInstaller>& installers = {});
}
