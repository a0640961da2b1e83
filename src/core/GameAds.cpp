#include "core/GameAds.h"

#include <cctype>

#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GameAds", &GameAds::Reset);

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string AdPlacement::Upgrade(std::string_view type) {
    return "upgrade_" + Lower(type);
}
std::string AdPlacement::Boost(std::string_view type) {
    return "boost_" + Lower(type);
}
std::string AdPlacement::Skin(std::string_view page) {
    return "skin_" + Lower(page);
}

void GameAds::Init() {
    Log::Info("[ads] init");
    MainThreadDispatcher::Install();
    Ads::Start();
}

void GameAds::ShowBanner() {
    Log::Info("Qi_DEBUG:: [ads] ShowBanner");
    IAdsService& service = Ads::Service();
    service.OnBannerStatus().Add([](int height) {
        Log::Info(Str("Qi_DEBUG:: [ads] banner status: height = ", height,
                      ", banner height = ", Ads::Service().BannerHeight()));
    });
    service.ShowBanner();
    Log::Info(Str("Qi_DEBUG:: [ads] ShowBanner -> height = ", service.BannerHeight()));
    // The layout reserves our constant, not the service's pixels, so a second call moves nothing.
    if (IBannerSpace* space = BannerSpaceLink::Get()) space->SetBottom(BannerHeightUnits);
}

void GameAds::Request() {
    _onAdRequest.Raise();
}

bool GameAds::ShowInterstitialAd(const std::string& location) {
    Request();
    Log::Info("[ads] show interstitial: " + location);
    // Listeners must never run inside the request (the service may answer at once), and a service may
    // answer from its own thread; the dispatcher covers both. Brought up here too, in case an ad is asked
    // for before Init: without it the completion would never come.
    MainThreadDispatcher::Install();
    return Ads::Service().ShowInterstitial(
        location, [] { MainThreadDispatcher::Post([] { _onInterstitialAdCompleted.Raise(); }); });
}

void GameAds::ShowInterstitialAd(const std::string& location, std::function<void()> onComplete) {
    Request();
    Log::Info("[ads] show interstitial: " + location);
    Ads::Service().ShowInterstitial(location, std::move(onComplete));
}

bool GameAds::HasRewardedAd() {
    return Ads::Service().IsRewardedReady();
}

void GameAds::ShowRewardedAd(const std::string& location) {
    Request();
    Log::Info("[ads] show reward:" + location);
    Ads::Service().ShowRewarded(location, [](bool shouldReward) {
        if (shouldReward) {
            _onRewardedAdCompleted.Raise();
        } else {
            _onRewardedAdSkipped.Raise();
        }
    });
}

void GameAds::ShowRewardedAd(const std::string& location, std::function<void(bool)> onComplete) {
    Request();
    Log::Info("[ads] show reward:" + location);
    Ads::Service().ShowRewarded(location, std::move(onComplete));
}

void GameAds::Reset() {
    _onAdRequest.Clear();
    _onInterstitialAdCompleted.Clear();
    _onRewardedAdCompleted.Clear();
    _onRewardedAdSkipped.Clear();
}

}  // namespace shark
