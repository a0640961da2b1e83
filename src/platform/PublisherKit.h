#pragma once
// The publisher's service kit, as far as the game talks to it directly: its manager's presence, the
// pause-music request (true while the kit wants the game's music silent, e.g. during a full-screen ad)
// and the rate-us flow. The ads substitute starts the manager and raises the requests.

#include <cstddef>

#include "platform/Notification.h"

namespace shark {

class PublisherKit {
public:
    // The kit's manager is up; listeners check this before subscribing.
    static void Start() { _started = true; }
    static bool ManagerExists() { return _started; }

    static Notification<bool>& OnPauseMusic() { return _onPauseMusic; }
    // Raised only while the manager exists: an absent kit asks nothing of anybody.
    static void RequestPauseMusic(bool pause);

    // Runs the kit's rate-us flow (its rate button's action).
    static void RateUs();
    static Notification<>& OnRateUs() { return _onRateUs; }
    static std::size_t RateUsRequests() { return _rateUsRequests; }

    static void Reset();

private:
    static inline bool _started = false;
    static inline Notification<bool> _onPauseMusic;
    static inline Notification<> _onRateUs;
    static inline std::size_t _rateUsRequests = 0;
};

}  // namespace shark
