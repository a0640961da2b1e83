#pragma once
// In-app purchases. The store is not wired up; only the ads-off switch is real, set by the debug
// console's NoBanner command. When it is on, no interstitial is shown, the start-up banner is not asked
// for, and reward screens show their plain claim button at once.

namespace shark {

class GamePurchase {
public:
    static inline bool AdsDisabled = false;

    // Logs, and lets the profile read the ads-off switch.
    static void Init();
    static bool NoAds() { return AdsDisabled; }

    static void Reset();
};

}  // namespace shark
