#pragma once
// The state of the world at the end of a run, written as JSON for checks that compare runs (the same
// seed on any number of workers must give the same file): the frame, the coins and the level counters,
// every shark in the sea, and the fish as a count and a hash of their exact positions in entity order.
// Positions are written with every digit a float holds, so equal files mean equal bits.

#include <filesystem>

namespace shark {

class StateDump {
public:
    // False (and one "[dump]" line in the log) when the file cannot be written.
    static bool Write(const std::filesystem::path& file);
};

}  // namespace shark
