#pragma once
// The advertising service of the publisher's kit, behind one interface, and the stand-ins this build
// ships instead of the kit:
// - DemoAds (the default): placeholders that say plainly they stand for an advertisement. Interstitials
//   last 2 s, rewarded videos 3 s with a close button that forfeits the reward; a rewarded video is
//   ready again 5 s after one is shown. Headless runs get the same timings with nothing drawn, so bot
//   runs pass through every placement.
// - NoAds (`--ads none`): never ready; interstitials call back at once, rewarded videos answer false.
// - ScriptedAds (tests): the ready flag and every outcome are set by the test.
//
// Contract of every service: calls and callbacks on the main thread; every interstitial request calls
// its continue callback exactly once (also when nothing could be shown); every rewarded request calls
// its result callback exactly once, true only when the reward was earned. A callback may come inside the
// request itself when nothing is shown.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Notification.h"

namespace shark {

enum class AdKind { Banner, Interstitial, Rewarded };

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual const char* Name() const = 0;

    virtual void ShowBanner() = 0;
    // In pixels; 0 while no banner shows.
    virtual int BannerHeight() const = 0;
    // Raised with the banner's height in pixels whenever the banner (re)appears.
    Notification<int>& OnBannerStatus() { return _onBannerStatus; }

    // Answers whether an ad is shown; onContinue runs once the player is back in the game.
    virtual bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) = 0;

    virtual bool IsRewardedReady() const = 0;
    // Raised when a rewarded video becomes ready.
    Notification<>& OnRewardedReady() { return _onRewardedReady; }
    // onResult(true) when the reward was earned.
    virtual void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) = 0;

    // Time-driven work; the frame loop calls it once a frame with the unscaled frame time.
    virtual void Update(float /*deltaSeconds*/) {}

protected:
    Notification<int> _onBannerStatus;
    Notification<> _onRewardedReady;
};

// What DemoAds shows full-screen.
struct AdPlaceholder {
    AdKind Kind = AdKind::Interstitial;
    std::string Location;
    float SecondsLeft = 0.0f;
    bool CanClose = false;  // rewarded videos: closing forfeits the reward
    const char* Text = "";
};

// Draws DemoAds' placeholders. The window build supplies one that uses the UI toolkit; the default draws
// nothing (headless runs, tests). A presenter that shows a close button calls DemoAds::CloseRewarded.
class IAdsPresenter {
public:
    virtual ~IAdsPresenter() = default;
    // The bottom banner bar, this many pixels high; it stays for the run.
    virtual void ShowBanner(int heightPixels) = 0;
    // When a placeholder opens and every frame while it shows (the countdown moves).
    virtual void ShowPlaceholder(const AdPlaceholder& ad) = 0;
    virtual void HidePlaceholder() = 0;
};

class NullAdsPresenter : public IAdsPresenter {
public:
    void ShowBanner(int) override {}
    void ShowPlaceholder(const AdPlaceholder&) override {}
    void HidePlaceholder() override {}
};

class DemoAds : public IAdsService {
public:
    static constexpr int BannerHeightPixels = 150;
    static constexpr double InterstitialSeconds = 2.0;
    static constexpr double RewardedSeconds = 3.0;
    // From the moment a rewarded video is shown until the next one is ready.
    static constexpr double RewardedReadyDelay = 5.0;
    static constexpr const char* InterstitialText = "Advertisement placeholder: a real ad would show here.";
    static constexpr const char* RewardedText =
        "Advertisement placeholder: a real video ad would play here. Watch to the end for the reward.";

    const char* Name() const override { return "demo"; }

    void ShowBanner() override;
    int BannerHeight() const override { return _banner ? BannerHeightPixels : 0; }
    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;
    bool IsRewardedReady() const override { return _ready; }
    void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;
    void Update(float deltaSeconds) override;

    // The placeholder's close button: a rewarded video ends now, without the reward.
    void CloseRewarded();

    bool Showing() const { return _showing; }
    // What shows now; meaningful while Showing().
    AdPlaceholder Current() const;

    // Not owned; null goes back to drawing nothing.
    void SetPresenter(IAdsPresenter* presenter);

private:
    void Open(AdKind kind, const std::string& location, double seconds);
    void Finish(bool rewarded);

    static inline NullAdsPresenter _nullPresenter;

    IAdsPresenter* _presenter = &_nullPresenter;
    bool _banner = false;
    bool _ready = true;
    double _readyIn = -1.0;  // < 0: no countdown
    bool _showing = false;
    AdKind _kind = AdKind::Interstitial;
    std::string _location;
    double _duration = 0.0;
    double _elapsed = 0.0;
    std::function<void()> _onContinue;
    std::function<void(bool)> _onResult;
};

class NoAds : public IAdsService {
public:
    const char* Name() const override { return "none"; }
    void ShowBanner() override {}
    int BannerHeight() const override { return 0; }
    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;
    bool IsRewardedReady() const override { return false; }
    void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;
};

class ScriptedAds : public IAdsService {
public:
    struct Request {
        AdKind Kind;
        std::string Location;
    };

    // The answers the next requests get.
    bool InterstitialShown = true;
    // A rewarded request gets this when a video is ready, false otherwise.
    bool RewardEarned = true;
    int BannerHeightPixels = 150;
    // Off: answers come inside the request. On: they wait for Answer() or AnswerAll().
    bool HoldAnswers = false;

    const char* Name() const override { return "scripted"; }

    void ShowBanner() override;
    int BannerHeight() const override { return _bannerShows > 0 ? BannerHeightPixels : 0; }
    bool ShowInterstitial(const std::string& location, std::function<void()> onContinue) override;
    bool IsRewardedReady() const override { return _ready; }
    // Raises the ready notification when the flag turns true.
    void SetRewardedReady(bool ready);
    void ShowRewarded(const std::string& location, std::function<void(bool)> onResult) override;

    // Delivers the oldest held answer; false when none is held.
    bool Answer();
    void AnswerAll();
    std::size_t Held() const { return _held.size(); }

    const std::vector<Request>& Requests() const { return _requests; }
    int BannerShows() const { return _bannerShows; }

private:
    bool _ready = true;
    int _bannerShows = 0;
    std::vector<Request> _requests;
    std::vector<std::function<void()>> _held;
};

// The service the game talks to: DemoAds until something else is installed.
class Ads {
public:
    static IAdsService& Service();
    // Null installs NoAds. Replace only while no ad shows: a replaced service calls nobody back.
    static void Use(std::unique_ptr<IAdsService> service);
    static DemoAds& UseDemo();
    static void UseNone();
    static ScriptedAds& UseScripted();
    // The installed DemoAds, or null when another service is installed.
    static DemoAds* Demo();

    // Brings the kit up: its manager exists from now on and the service gets its per-frame update (in
    // the Input phase, so answers arrive before the frame's updates). Calling it again does nothing.
    static void Start();
    static bool Started() { return _started; }

    // Back to a fresh DemoAds, unhooked from the frame.
    static void Reset();

private:
    static inline bool _started = false;
    static inline HandlerId _handler = 0;
};

}  // namespace shark
