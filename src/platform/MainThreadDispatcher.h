#pragma once
// Work handed to the main thread: a service that answers from its own thread (or from inside the call
// that asked it) posts its callback here, and the callback runs in a later Scene-phase update, on the
// main thread, after the components' updates.
//
// Work posted on the main thread runs in the next frame, never in the frame (or the call) that posted
// it, so a caller can rely on "not yet" until a frame has passed. Work posted from another thread runs
// at the next Scene-phase update. Work posted by queued work waits for the frame after. Nothing runs
// until Install has hooked the dispatcher into the frame; what was posted before then waits.

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Notification.h"

namespace shark {

class MainThreadDispatcher {
public:
    // Hooks the dispatcher into the Scene phase; the calling thread becomes the main thread. Calling it
    // again does nothing.
    static void Install();
    static bool Installed() { return _installed; }

    // Safe from any thread. Empty work is ignored.
    static void Post(std::function<void()> work);

    // Work waiting to run.
    static std::size_t Pending();

    // Runs the work that is due; the Scene-phase handler. Only on the main thread.
    static void Update();

    // Drops queued work without running it and unhooks from the frame.
    static void Reset();

private:
    struct Item {
        std::int64_t Frame;  // due from the first frame after this one
        std::function<void()> Work;
    };

    static inline std::mutex _mutex;
    static inline std::vector<Item> _queue;
    static inline std::thread::id _mainThread;
    static inline bool _installed = false;
    static inline HandlerId _handler = 0;
};

}  // namespace shark
