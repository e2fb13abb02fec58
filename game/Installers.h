#pragma once
// The game's subsystems, composed in the order they build on one another:
// one installer each. The game runs them at start-up; the content test runs
// them too, to check that every template the content names is registered.
#include <vector>

#include "app/GameMain.h"

namespace brickhatch {
std::vector<SubsystemInstaller> GameInstallers();
/// The command-line options the subsystems add.
std::vector<CommandLineOption> GameCommandLineOptions();
}
