/*
 * Lets the game ask for ads through one installed service, which shows timed placeholders, answers
 * at once without an ad, or records requests for scripted answers. After Ads::Start, the Input
 * phase ticks whichever service is installed. With placeholders, a request opens an ad, Update
 * runs its clock, and Finish closes it and calls back. The game continues from these callbacks, so
 * a refused request calls its callback too.
 */
#include "platform/Ads.h"

#include <utility>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
// Built on first use and never null, since Use swaps a null service for NoAds; Service relies on
// that when it dereferences.
std::unique_ptr<IAdsService>& Slot() {
    static std::unique_ptr<IAdsService> service = std::make_unique<DemoAds>();
    return service;
}

Statics::Registrar reg("Ads", &Ads::Reset);

// Frame times add up with rounding; 120 steps of 1/60 must count as 2 s.
constexpr double TimeSlack = 1e-6;
}  // namespace

// ---- DemoAds

void DemoAds::ShowBanner() {
    _banner = true;
    _presenter->ShowBanner(BannerHeightPixels);
    _onBannerStatus.Raise(BannerHeightPixels);
}

bool DemoAds::ShowInterstitial(const std::string& location, std::function<void()> onContinue) {
    if (_showing) {
        // One full-screen ad at a time; the caller still gets its way back into the game.
        if (onContinue) onContinue();
        return false;
    }
    _onContinue = std::move(onContinue);
    Open(AdKind::Interstitial, location, InterstitialSeconds);
    return true;
}

void DemoAds::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    if (_showing || !_ready) {
        if (onResult) onResult(false);
        return;
    }
    _ready = false;
    // The wait for the next rewarded ad starts when this one opens, not when it ends.
    _readyIn = RewardedReadyDelay;
    _onResult = std::move(onResult);
    Open(AdKind::Rewarded, location, RewardedSeconds);
}

void DemoAds::Open(AdKind kind, const std::string& location, double seconds) {
    _showing = true;
    _kind = kind;
    _location = location;
    _duration = seconds;
    _elapsed = 0.0;
    PublisherKit::RequestPauseMusic(true);
    _presenter->ShowPlaceholder(Current());
}

void DemoAds::Update(float deltaSeconds) {
    // A negative or NaN frame time counts as 0.
    const double dt = deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    if (_readyIn >= 0.0) {
        _readyIn -= dt;
        if (_readyIn <= TimeSlack) {
            // State is settled before the event, so a listener can open the ad straight away; this
            // same step then already counts towards its time. -1 marks that no wait is running.
            _readyIn = -1.0;
            _ready = true;
            _onRewardedReady.Raise();
        }
    }
    if (!_showing) return;
    _elapsed += dt;
    if (_elapsed + TimeSlack >= _duration) {
        // Running to the end is what earns the reward; CloseRewarded passes false instead.
        Finish(_kind == AdKind::Rewarded);
    } else {
        _presenter->ShowPlaceholder(Current());
    }
}

void DemoAds::CloseRewarded() {
    if (_showing && _kind == AdKind::Rewarded) Finish(false);
}

void DemoAds::Finish(bool rewarded) {
    // Cleared before the callback, or a new request made from it would be refused.
    _showing = false;
    _presenter->HidePlaceholder();
    PublisherKit::RequestPauseMusic(false);
    // Taken out first: the callback may ask for the next ad at once.
    if (_kind == AdKind::Rewarded) {
        auto onResult = std::exchange(_onResult, nullptr);
        if (onResult) onResult(rewarded);
    } else {
        auto onContinue = std::exchange(_onContinue, nullptr);
        if (onContinue) onContinue();
    }
}

AdPlaceholder DemoAds::Current() const {
    AdPlaceholder ad;
    ad.Kind = _kind;
    ad.Location = _location;
    const double left = _duration - _elapsed;
    ad.SecondsLeft = left > 0.0 ? static_cast<float>(left) : 0.0f;
    ad.CanClose = _kind == AdKind::Rewarded;
    ad.Text = _kind == AdKind::Rewarded ? RewardedText : InterstitialText;
    return ad;
}

void DemoAds::SetPresenter(IAdsPresenter* presenter) {
    _presenter = presenter ? presenter : &_nullPresenter;
    if (_banner) _presenter->ShowBanner(BannerHeightPixels);
    if (_showing) _presenter->ShowPlaceholder(Current());
}

// ---- NoAds

bool NoAds::ShowInterstitial(const std::string&, std::function<void()> onContinue) {
    if (onContinue) onContinue();
    return false;
}

void NoAds::ShowRewarded(const std::string&, std::function<void(bool)> onResult) {
    if (onResult) onResult(false);
}

// ---- ScriptedAds

void ScriptedAds::ShowBanner() {
    ++_bannerShows;
    _requests.push_back({AdKind::Banner, {}});
    _onBannerStatus.Raise(BannerHeightPixels);
}

bool ScriptedAds::ShowInterstitial(const std::string& location, std::function<void()> onContinue) {
    _requests.push_back({AdKind::Interstitial, location});
    if (onContinue) {
        if (HoldAnswers) {
            _held.push_back(std::move(onContinue));
        } else {
            onContinue();
        }
    }
    return InterstitialShown;
}

// Only the step from not ready to ready raises the event. Unlike in DemoAds, ShowRewarded leaves
// the flag as it is.
void ScriptedAds::SetRewardedReady(bool ready) {
    const bool turnedReady = ready && !_ready;
    _ready = ready;
    if (turnedReady) _onRewardedReady.Raise();
}

void ScriptedAds::ShowRewarded(const std::string& location, std::function<void(bool)> onResult) {
    _requests.push_back({AdKind::Rewarded, location});
    if (!onResult) return;
    // Fixed at the time of the request, so changing the flags later does not alter a held answer.
    const bool earned = _ready && RewardEarned;
    if (HoldAnswers) {
        _held.push_back([onResult = std::move(onResult), earned] { onResult(earned); });
    } else {
        onResult(earned);
    }
}

bool ScriptedAds::Answer() {
    if (_held.empty()) return false;
    auto answer = std::move(_held.front());
    // Removed before it runs, because the answer may request another ad and add to the queue.
    _held.erase(_held.begin());
    answer();
    return true;
}

// Also runs answers that callbacks add on the way, so it ends only once none is left.
void ScriptedAds::AnswerAll() {
    while (Answer()) {
    }
}

// ---- Ads

IAdsService& Ads::Service() {
    return *Slot();
}

// Replacing the service destroys the old one, so references obtained from Service, UseDemo or
// UseScripted end here.
void Ads::Use(std::unique_ptr<IAdsService> service) {
    Slot() = service ? std::move(service) : std::make_unique<NoAds>();
}

DemoAds& Ads::UseDemo() {
    auto demo = std::make_unique<DemoAds>();
    DemoAds& ref = *demo;
    Slot() = std::move(demo);
    return ref;
}

void Ads::UseNone() {
    Slot() = std::make_unique<NoAds>();
}

ScriptedAds& Ads::UseScripted() {
    auto scripted = std::make_unique<ScriptedAds>();
    ScriptedAds& ref = *scripted;
    Slot() = std::move(scripted);
    return ref;
}

DemoAds* Ads::Demo() {
    return dynamic_cast<DemoAds*>(Slot().get());
}

void Ads::Start() {
    if (_started) return;
    _started = true;
    PublisherKit::Start();
    // Through Service() each frame, so a service installed later is the one that ticks.
    _handler = App::Phase(FramePhase::Input).Add([] { Service().Update(Time::UnscaledDeltaTime()); });
    Log::Info(Str("[ads] service: ", Service().Name()));
}

// The handler is removed only if Start has added one; afterwards Start can register again.
void Ads::Reset() {
    if (_started) App::Phase(FramePhase::Input).Remove(_handler);
    _started = false;
    _handler = 0;
    Slot() = std::make_unique<DemoAds>();
}

}  // namespace shark
