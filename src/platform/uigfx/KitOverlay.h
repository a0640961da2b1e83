#pragma once
// KitOverlay: what the window build shows for the publisher's kit, drawn with the UI toolkit on one
// canvas above every screen (sort order SortOrder, kept across scene loads):
// - the demo ads' placeholders (it is DemoAds' presenter): a banner bar at the bottom, exactly as many
//   pixels high as the service reports; a full-screen placeholder for interstitials; one for rewarded
//   videos with its countdown and a close button that forfeits the reward. Each says plainly that it
//   stands for an advertisement, and takes every touch while it shows.
// - the rate-us prompt (PublisherKit::OnRateUsPopup): a small dialog with "Rate now", "Later" and
//   "Never", answered through PublisherKit::AnswerRateUs.
//
// It follows the installed ads service: whenever Ads::Demo() changes (--ads, tests) the new DemoAds
// gets this presenter at the next frame. Headless runs never make one, so they draw nothing.

#include <string>

#include "platform/Ads.h"
#include "platform/Notification.h"
#include "platform/PublisherKit.h"
#include "platform/scene/Ref.h"

namespace shark {

class GameObject;
class Text;
class RectTransform;
class Button;

class KitOverlay : public IAdsPresenter {
public:
    static constexpr int SortOrder = 900;
    static constexpr const char* CanvasName = "KitOverlay";
    static constexpr const char* BannerText = "Advertisement placeholder (banner)";
    static constexpr const char* RateUsTitle = "Enjoying Shark?";
    static constexpr const char* RateUsText = "If you like the game, please rate it. It helps us a lot!";

    KitOverlay() = default;
    ~KitOverlay() override;
    KitOverlay(const KitOverlay&) = delete;
    KitOverlay& operator=(const KitOverlay&) = delete;

    // Becomes the presenter of the installed DemoAds (and of later ones) and listens for the rate-us
    // prompt; Uninstall (or the destructor) undoes both and removes the canvas.
    void Install();
    void Uninstall();

    void ShowBanner(int heightPixels) override;
    void ShowPlaceholder(const AdPlaceholder& ad) override;
    void HidePlaceholder() override;

    void ShowRateUs();
    void HideRateUs();

    // The parts, for tests and the screenshot tool; null until made.
    GameObject* Banner() const { return _banner.Get(); }
    GameObject* Placeholder() const { return _placeholder.Get(); }
    GameObject* RateUsDialog() const { return _rateUs.Get(); }
    Text* PlaceholderCountdown() const { return _countdown.Get(); }
    Text* PlaceholderBody() const { return _body.Get(); }
    Button* CloseButton() const { return _close.Get(); }
    Button* RateButton(RateUsChoice choice) const;

private:
    GameObject& Root();
    void FollowAdsService();
    void SizeBanner();
    void BuildPlaceholder();
    void BuildRateUs();

    Ref<GameObject> _root;
    Ref<GameObject> _banner;
    Ref<RectTransform> _bannerRect;
    Ref<GameObject> _placeholder;
    Ref<Text> _title;
    Ref<Text> _body;
    Ref<Text> _countdown;
    Ref<Button> _close;
    Ref<GameObject> _rateUs;
    Ref<Button> _rateButtons[3];
    int _bannerPixels = 0;
    DemoAds* _demo = nullptr;
    HandlerId _frameHandler = 0;
    HandlerId _rateUsHandler = 0;
    bool _installed = false;
};

}  // namespace shark
