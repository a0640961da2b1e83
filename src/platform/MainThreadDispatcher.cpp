#include "platform/MainThreadDispatcher.h"

#include <limits>

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("MainThreadDispatcher", &MainThreadDispatcher::Reset);

// Another thread cannot read the frame counter safely; its work is due at the next update.
constexpr std::int64_t AnyFrame = std::numeric_limits<std::int64_t>::min();
}  // namespace

void MainThreadDispatcher::Install() {
    if (_installed) return;
    _installed = true;
    {
        std::lock_guard lock(_mutex);
        _mainThread = std::this_thread::get_id();
    }
    _handler = App::Phase(FramePhase::Scene).Add(&MainThreadDispatcher::Update);
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(_mutex);
    // Before Install there is no main thread yet; whoever posts then is on it (start-up is single-threaded).
    const bool onMain = _mainThread == std::thread::id{} || _mainThread == std::this_thread::get_id();
    _queue.push_back({onMain ? Time::FrameCount() : AnyFrame, std::move(work)});
}

std::size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void MainThreadDispatcher::Update() {
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(_mutex);
        auto keep = _queue.begin();
        for (auto it = _queue.begin(); it != _queue.end(); ++it) {
            if (it->Frame < frame) {
                due.push_back(std::move(it->Work));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        _queue.erase(keep, _queue.end());
    }
    // Outside the lock: the work may post more (due in the next frame, since it carries this frame).
    for (auto& work : due) work();
}

void MainThreadDispatcher::Reset() {
    if (_installed) App::Phase(FramePhase::Scene).Remove(_handler);
    _installed = false;
    _handler = 0;
    std::lock_guard lock(_mutex);
    _queue.clear();
    _mainThread = {};
}

}  // namespace shark
