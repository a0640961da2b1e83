#include "core/AdsAdapter.h"

#include "core/GameAds.h"

namespace shark {

void AdsAdapter::Init() {
    GameAds::Init();
}

void AdsAdapter::Install() {
    // Stateless, so one instance for the whole process is safe across resets of the link.
    static AdsAdapter instance;
    AdsLink::Use(&instance);
}

}  // namespace shark
