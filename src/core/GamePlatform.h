#pragma once
// The platform's game-service entry points: leaderboards (none in this build) and the rate-us flow.

namespace shark {

class GamePlatform {
public:
    static void Init();
    static void ShowLeaderboard();
    // Hands over to the publisher kit's rate-us flow.
    static void OpenRateUrl();
};

}  // namespace shark
