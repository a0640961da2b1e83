#pragma once
// Game-wide state lives in static classes. Each one registers how to put itself back to its start
// state, so a test (or a fresh run inside the same process) can start from a clean slate with one call.

#include <functional>
#include <string>

namespace shark {

class Statics {
public:
    using ResetFn = void (*)();

    // Registers a reset function; called from the registrar objects below during static initialisation.
    static void Register(const char* name, ResetFn reset);

    // Runs every registered reset function, in registration order.
    static void ResetAll();

    // Names of the registered static classes, for diagnostics.
    static std::string Names();

    // Place one of these at namespace scope in the .cpp of a static class.
    struct Registrar {
        Registrar(const char* name, ResetFn reset) { Register(name, reset); }
    };
};

}  // namespace shark
