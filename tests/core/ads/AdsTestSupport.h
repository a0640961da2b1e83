#pragma once
// Shared by the ads and analytics tests: headless frames (every phase but drawing) on the fixed clock.

#include "platform/App.h"
#include "platform/Time.h"

namespace shark::test {

inline void RunFrames(int n = 1) {
    for (int i = 0; i < n; ++i) App::RunFrame();
}

// Frames of the fixed 60 Hz clock in `seconds`.
constexpr int FramesFor(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

}  // namespace shark::test
