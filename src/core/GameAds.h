#pragma once
// The game's one way into the advertising service: the bottom banner, interstitials and rewarded videos,
// each under a placement name (AdPlacement below) that the service and the analytics both see.
//
// Screens that listen to the outcome notifications add their handler just before the request and remove
// both handlers (completed and skipped) in whichever one runs, so each request is answered once. The
// forms with a callback leave the notifications alone.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Link.h"
#include "platform/Notification.h"

namespace shark {

// Where the banner's space comes from: the screen-flow controller keeps the bottom of the layout free.
class IBannerSpace {
public:
    virtual ~IBannerSpace() = default;
    // Reserve `height` user-interface units at the bottom; the same height again changes nothing.
    virtual void SetBottom(float height) = 0;
};

using BannerSpaceLink = Link<IBannerSpace>;

// Every placement name the game requests, in one place.
struct AdPlacement {
    // Interstitials.
    static constexpr const char* PostLevel = "post_level";
    static constexpr const char* Fail = "fail";
    static constexpr const char* Endgame = "endgame";
    static constexpr const char* PostAdventure = "post_adventure";
    static constexpr const char* MidLevel = "mid_level";
    // Rewarded videos.
    static constexpr const char* Revive = "revive";
    static constexpr const char* MultiplyCoins = "multiply_coins";
    static constexpr const char* IdleEarnings = "idle_earnings";
    static constexpr const char* GoldLevel = "gold_level";
    static constexpr const char* AdsForLife = "ads_for_life";
    static constexpr const char* UnlockNewSkin = "unlock_new_skin";
    static constexpr const char* TrySkin = "try_skin";
    // "upgrade_" + the upgrade type in lower case (power, fish, bonus).
    static std::string Upgrade(std::string_view type);
    // "boost_" + the booster type in lower case (fat, stop, coins).
    static std::string Boost(std::string_view type);
    // "skin_" + the shop page (common, rare, legendary).
    static std::string Skin(std::string_view page);
};

class GameAds {
public:
    // User-interface units kept free at the bottom, whatever the service reports in pixels.
    static constexpr float BannerHeightUnits = 155.0f;

    // Just before any interstitial or rewarded video is requested.
    static Notification<>& OnAdRequest() { return _onAdRequest; }
    // On the main thread, a frame after an interstitial requested without a callback has finished.
    static Notification<>& OnInterstitialAdCompleted() { return _onInterstitialAdCompleted; }
    // A rewarded video requested without a callback ended with the reward earned.
    static Notification<>& OnRewardedAdCompleted() { return _onRewardedAdCompleted; }
    // Such a video ended without the reward (closed early or failed).
    static Notification<>& OnRewardedAdSkipped() { return _onRewardedAdSkipped; }

    // Brings up the main-thread dispatcher and the service.
    static void Init();

    static float BannerHeight() { return BannerHeightUnits; }
    // Shows the banner and reserves its space. Each call adds one more banner-status listener (it only
    // logs), so call it once per start of the game scene.
    static void ShowBanner();
    // Once shown, the banner stays for the whole run.
    static void HideBanner() {}

    // Completion arrives through OnInterstitialAdCompleted in a later frame, never inside this call.
    // Returns whether the service shows an ad.
    static bool ShowInterstitialAd(const std::string& location);
    // onComplete goes to the service as it is.
    static void ShowInterstitialAd(const std::string& location, std::function<void()> onComplete);

    static bool HasRewardedAd();
    // The result raises OnRewardedAdCompleted or OnRewardedAdSkipped.
    static void ShowRewardedAd(const std::string& location);
    // onComplete(shouldReward) goes to the service as it is.
    static void ShowRewardedAd(const std::string& location, std::function<void(bool)> onComplete);

    static void Reset();

private:
    static void Request();

    static inline Notification<> _onAdRequest;
    static inline Notification<> _onInterstitialAdCompleted;
    static inline Notification<> _onRewardedAdCompleted;
    static inline Notification<> _onRewardedAdSkipped;
};

}  // namespace shark
