/*
 * Start-up and leaderboard calls only write a log line; rating goes straight to PublisherKit, and
 * no state is kept.
 */
#include "core/GamePlatform.h"

#include "platform/Log.h"
#include "platform/PublisherKit.h"

namespace shark {

void GamePlatform::Init() {
    Log::Info("[platform] init");
}

void GamePlatform::ShowLeaderboard() {
    Log::Info("[platform] show leaderboard");
}

void GamePlatform::OpenRateUrl() {
    PublisherKit::RateUs();
}

}  // namespace shark
