#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brickhatch {
/// One subsystem's start-up step: registers its screens and templates and
/// creates its persistent services. Runs after the engine, the storage and the
/// app shell are in place and before the first screen opens.
using SubsystemInstaller = std::function<void()>;

/// A command-line option a subsystem adds ("--level N"): `apply` gets its value
/// before the installers run and answers false, with `error` set, for a bad one.
struct CommandLineOption {
    std::string name;   // with the dashes
    std::string value;  // what follows it, for --help ("N")
    std::string help;   // one line for --help
    std::function<bool(const std::string& value, std::string& error)> apply;
};

/// Runs the game with the given command line; returns the process exit code.
/// `installers` run in the order given (see game/Installers.cpp): the app shell
/// builds first and knows none of them, so game/Installers.cpp is where the
/// subsystems are composed.
int GameMain(int argc, char** argv, const std::vector<SubsystemInstaller>& installers = {},
             const std::vector<CommandLineOption>& options = {});
}
