#pragma once
// Inside of the tween service: the table behind TweenRegistry and the Tweens service. One per process.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Notification.h"
#include "platform/tween/TweenCore.h"

namespace shark::detail {

struct TweenStore {
    struct Slot {
        std::uint32_t Generation = 1;
        std::unique_ptr<TweenCore> Core;
    };

    std::vector<Slot> Slots;
    std::vector<std::uint32_t> Free;
    // Top-level tweens in the order they were made, which is the order they step in.
    std::vector<TweenCore*> Roots;
    int Busy = 0;
    bool Garbage = false;  // some tween died or was nested since the last collection
    bool Stepping = false;
    bool Hooked = false;
    HandlerId Handler = 0;

    void Hook();
    void Unhook();
    // Frees the dead and drops the nested from Roots.
    void Collect();
};

TweenStore& Store();

}  // namespace shark::detail
