#include "platform/PublisherKit.h"

#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("PublisherKit", &PublisherKit::Reset);
}  // namespace

void PublisherKit::RequestPauseMusic(bool pause) {
    if (_started) _onPauseMusic.Raise(pause);
}

void PublisherKit::RateUs() {
    ++_rateUsRequests;
    _onRateUs.Raise();
}

void PublisherKit::Reset() {
    _started = false;
    _onPauseMusic.Clear();
    _onRateUs.Clear();
    _rateUsRequests = 0;
}

}  // namespace shark
