#pragma once
// The game's command line.

#include <optional>

#include "platform/App.h"

namespace shark {

struct CommandLine {
    AppConfig Config;
    // Set when the program should exit at once with this code (help printed: 0; bad flags: 2).
    std::optional<int> ExitCode;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace shark
