#pragma once
// The developer console's game commands: what a developer wants to look at or change while playing
// ("stats", "level", "energy"). Each answers in the log, tagged "[console]".

namespace shark {

class DevCommands {
public:
    static void Install();
};

}  // namespace shark
