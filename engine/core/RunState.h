#pragma once
// State that lives outside any one engine (registries, caches, service
// singletons, static settings) and belongs to one run of the game. Whoever adds
// such state registers its reset here, next to the state:
//
//   const engine::RunState::Registrar kReset{"remote config cache", &CacheRemoteConfig::Reset};
//
// ResetAll puts every registered piece back to its start-up value; the test
// fixture calls it around each test, so no hand-kept list of resets is needed.
// The game itself never calls it: one run, one set of state.
#include <cstddef>

namespace engine {

class RunState {
public:
    using ResetFn = void (*)();
    /// Adds a reset; `what` names it in the log should it throw.
    static void Register(const char* what, ResetFn reset);
    /// Runs every registered reset, in the order they were registered.
    static void ResetAll();
    static std::size_t Count();

    /// Registers at static initialisation, from the source file that owns the state.
    struct Registrar {
        Registrar(const char* what, ResetFn reset) { Register(what, reset); }
    };
};

}  // namespace engine
