#include "platform/uigfx/KitOverlay.h"

#include <cmath>
#include <utility>

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PublisherKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace shark {

namespace {

constexpr glm::vec4 Shade{0.02f, 0.05f, 0.09f, 0.94f};
constexpr glm::vec4 Card{0.93f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 Ink{0.11f, 0.17f, 0.23f, 1.0f};
constexpr glm::vec4 Accent{0.96f, 0.76f, 0.2f, 1.0f};

RectTransform* Element(const char* name, GameObject& parent) {
    GameObject* o = GameObject::Create(name, &parent.GetTransform());
    return o->AddComponent<RectTransform>();
}

// Anchors on opposite corners plus a zero SizeDelta make the rectangle equal its parent's and
// follow it when the parent is resized.
RectTransform* Stretched(const char* name, GameObject& parent) {
    RectTransform* r = Element(name, parent);
    r->AnchorMin = glm::vec2(0.0f);
    r->AnchorMax = glm::vec2(1.0f);
    r->SizeDelta = glm::vec2(0.0f);
    return r;
}

// Both anchors sit on one point, so SizeDelta is the full size and position is the offset from
// that point. Anchor {0.5, 1} with position {0, -60} means 60 units below the middle of the
// parent's top edge.
RectTransform* At(const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    RectTransform* r = Element(name, parent);
    r->AnchorMin = r->AnchorMax = anchor;
    r->AnchoredPosition = position;
    r->SizeDelta = size;
    return r;
}

// Labels do not take part in raycasts. A button's caption covers the whole button, so it would
// otherwise stand between the touch and the button beneath it.
Text* Label(RectTransform& r, std::string content, float size, glm::vec4 color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = r.GetGameObject().AddComponent<Text>();
    t->Content = std::move(content);
    t->FontSize = size;
    t->Color = color;
    t->Alignment = align;
    t->RaycastTarget = false;
    return t;
}

Image* Fill(RectTransform& r, glm::vec4 color, std::string sprite = {}) {
    Image* i = r.GetGameObject().AddComponent<Image>();
    i->Color = color;
    i->Sprite = std::move(sprite);
    return i;
}

// The image and the Button share one object, while the caption goes on a stretched child. Position
// counts from the parent's centre.
Button* MakeButton(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                   const char* caption, glm::vec4 color) {
    RectTransform* r = At(name, parent, glm::vec2(0.5f), position, size);
    Fill(*r, color, "button");
    Button* b = r->GetGameObject().AddComponent<Button>();
    Label(*Stretched("Label", r->GetGameObject()), caption, 30.0f, Ink);
    return b;
}

}  // namespace

KitOverlay::~KitOverlay() {
    Uninstall();
}

void KitOverlay::Install() {
    if (_installed) return;
    _installed = true;
    // The service already installed gets its presenter here at once instead of waiting for the
    // next frame.
    FollowAdsService();
    // Every frame, before the ads service's own step: a service installed later (--ads, a test) gets
    // this presenter before it can show anything.
    _frameHandler = App::Phase(FramePhase::Input).Add([this] { FollowAdsService(); });
    _rateUsHandler = PublisherKit::OnRateUsPopup().Add([this] { ShowRateUs(); });
}

void KitOverlay::Uninstall() {
    if (!_installed) return;
    _installed = false;
    App::Phase(FramePhase::Input).Remove(_frameHandler);
    PublisherKit::OnRateUsPopup().Remove(_rateUsHandler);
    // The stored service may have been replaced since the last frame, so _demo is only used while
    // it is still the one Ads::Demo() returns. A replaced service is left alone.
    if (_demo && Ads::Demo() == _demo) _demo->SetPresenter(nullptr);
    _demo = nullptr;
    if (GameObject* root = _root.Get()) Object::Destroy(root);
}

// Only a change of pointer leads to SetPresenter, so running this every frame costs one
// comparison. The former service is not called, since it may no longer exist. A null service is
// stored too, which turns the close button into a no-op.
void KitOverlay::FollowAdsService() {
    DemoAds* demo = Ads::Demo();
    if (demo != _demo) {
        _demo = demo;
        if (_demo) _demo->SetPresenter(this);
    }
    // Repeated each frame because the canvas scale can change while the banner's pixel height
    // stays the same.
    SizeBanner();
}

// Makes the canvas on first use and again if the earlier one is gone, so callers need not check
// for it.
GameObject& KitOverlay::Root() {
    if (GameObject* root = _root.Get()) return *root;
    GameObject* root = GameObject::Create(CanvasName);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SortOrder = SortOrder;
    Object::DontDestroyOnLoad(root);
    _root = Ref<GameObject>(root);
    return *root;
}

// The height is stored before anything is built because SizeBanner reads it, now and on later
// frames. Repeated calls reuse the bar and only change its height.
void KitOverlay::ShowBanner(int heightPixels) {
    _bannerPixels = heightPixels;
    if (!_banner) {
        RectTransform* r = Element("Banner", Root());
        // The anchors span the bottom edge and the pivot lies on it, so the bar is as wide as the
        // canvas and a larger height grows upwards only.
        r->AnchorMin = {0.0f, 0.0f};
        r->AnchorMax = {1.0f, 0.0f};
        r->Pivot = {0.5f, 0.0f};
        Fill(*r, glm::vec4(0.16f, 0.18f, 0.22f, 1.0f));
        Fill(*At("Edge", r->GetGameObject(), {0.5f, 1.0f}, {0.0f, -2.0f}, {4000.0f, 4.0f}), Accent);
        Label(*Stretched("Label", r->GetGameObject()), BannerText, 28.0f, glm::vec4(1.0f));
        _banner = Ref<GameObject>(&r->GetGameObject());
        _bannerRect = Ref<RectTransform>(r);
    }
    _banner->SetActive(true);
    SizeBanner();
}

// In pixels as the service says, whatever the canvas scale of the moment.
void KitOverlay::SizeBanner() {
    // Canvas units times the scale give pixels, so the pixel height is divided by it: 100 pixels
    // at scale 2 become 50 units. Before the first ShowBanner there is no rectangle and nothing
    // happens. A scale of zero or less gives height 0 instead of a division by zero.
    RectTransform* r = _bannerRect.Get();
    if (!r) return;
    Canvas* canvas = r->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    r->SizeDelta = {0.0f, scale > 0.0f ? static_cast<float>(_bannerPixels) / scale : 0.0f};
}

// Body and countdown start empty; ShowPlaceholder writes them, along with the title, each time it
// is called.
void KitOverlay::BuildPlaceholder() {
    RectTransform* r = Stretched("AdPlaceholder", Root());
    GameObject& o = r->GetGameObject();
    // Full screen and opaque to touches: nothing of the game may be played through an ad.
    Fill(*r, Shade);
    Fill(*At("Frame", o, {0.5f, 0.5f}, {0.0f, 40.0f}, {600.0f, 640.0f}), glm::vec4(1.0f, 1.0f, 1.0f, 0.08f),
         "panel_frame");
    _title = Ref<Text>(Label(*At("Title", o, {0.5f, 0.5f}, {0.0f, 280.0f}, {600.0f, 80.0f}), "ADVERTISEMENT",
                             52.0f, Accent));
    _body = Ref<Text>(
        Label(*At("Body", o, {0.5f, 0.5f}, {0.0f, 80.0f}, {520.0f, 260.0f}), "", 32.0f, glm::vec4(1.0f)));
    _countdown = Ref<Text>(Label(*At("Countdown", o, {0.5f, 0.5f}, {0.0f, -150.0f}, {520.0f, 60.0f}), "",
                                 36.0f, glm::vec4(0.75f, 0.85f, 0.95f, 1.0f)));
    Button* close = MakeButton(o, "Close", {0.0f, -330.0f}, {300.0f, 90.0f}, "Close", Card);
    // Reads _demo at the moment of the click, so the button reaches the current service even if it
    // was built under an earlier one.
    close->OnClick.Add([this] {
        if (_demo) _demo->CloseRewarded();
    });
    _close = Ref<Button>(close);
    _placeholder = Ref<GameObject>(&o);
}

// Sets everything that depends on the ad on every call, because one set of objects serves both
// kinds and nothing may linger from the previous ad.
void KitOverlay::ShowPlaceholder(const AdPlaceholder& ad) {
    if (!_placeholder) BuildPlaceholder();
    GameObject* o = _placeholder.Get();
    if (!o) return;
    o->SetActive(true);
    // Last among the siblings, so it is drawn over the banner and the rate-us dialog.
    o->GetTransform().SetAsLastSibling();
    const bool rewarded = ad.Kind == AdKind::Rewarded;
    if (Text* t = _title.Get()) t->SetText(rewarded ? "ADVERTISEMENT (VIDEO)" : "ADVERTISEMENT");
    if (Text* t = _body.Get()) t->SetText(Str(ad.Text, "\n\n<size=24>Placement: ", ad.Location, "</size>"));
    // Rounded up so the count does not reach 0 while time remains: 2.1 seconds left shows 3, and 0
    // shows only when nothing is left.
    const int seconds = static_cast<int>(std::ceil(ad.SecondsLeft));
    if (Text* t = _countdown.Get())
        t->SetText(rewarded ? Str("Reward in ", seconds, " s")
                            : Str("The game continues in ", seconds, " s"));
    if (Button* b = _close.Get()) b->GetGameObject().SetActive(ad.CanClose);
}

void KitOverlay::HidePlaceholder() {
    if (GameObject* o = _placeholder.Get()) o->SetActive(false);
}

void KitOverlay::BuildRateUs() {
    RectTransform* r = Stretched("RateUs", Root());
    GameObject& o = r->GetGameObject();
    Fill(*r, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    RectTransform* card = At("Card", o, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 560.0f});
    Fill(*card, Card, "panel");
    GameObject& c = card->GetGameObject();
    Label(*At("Title", c, {0.5f, 1.0f}, {0.0f, -60.0f}, {500.0f, 70.0f}), RateUsTitle, 44.0f, Ink);
    Label(*At("Text", c, {0.5f, 1.0f}, {0.0f, -160.0f}, {480.0f, 120.0f}), RateUsText, 28.0f, Ink);
    struct Choice {
        RateUsChoice Value;
        const char* Name;
        const char* Caption;
        float Y;
        glm::vec4 Color;
    };
    // Y counts from the card's centre, while the title and text above are placed from its top
    // edge. The card is 560 high, so its bottom edge is at -280.
    const Choice choices[] = {
        {RateUsChoice::Rate, "Rate", "Rate now", -10.0f, Accent},
        {RateUsChoice::Later, "Later", "Later", -120.0f, glm::vec4(0.8f, 0.86f, 0.92f, 1.0f)},
        {RateUsChoice::Never, "Never", "No, thanks", -220.0f, glm::vec4(0.8f, 0.86f, 0.92f, 1.0f)}};
    for (const Choice& ch : choices) {
        Button* b = MakeButton(c, ch.Name, {0.0f, ch.Y}, {360.0f, 84.0f}, ch.Caption, ch.Color);
        // The value is copied into the handler because the choices array ends with this function.
        // The dialog is hidden before the answer goes out, so a listener that asks for the prompt
        // again during the answer leaves it visible.
        b->OnClick.Add([this, value = ch.Value] {
            HideRateUs();
            PublisherKit::AnswerRateUs(value);
        });
        // The enum value is the index, so the values of RateUsChoice must stay within 0 to 2, the
        // size of _rateButtons.
        _rateButtons[static_cast<int>(ch.Value)] = Ref<Button>(b);
    }
    _rateUs = Ref<GameObject>(&o);
}

void KitOverlay::ShowRateUs() {
    if (!_rateUs) BuildRateUs();
    if (GameObject* o = _rateUs.Get()) {
        o->SetActive(true);
        // Under a placeholder that shows at the same time: the ad ends first, then the question.
        o->GetTransform().SetAsFirstSibling();
    }
}

void KitOverlay::HideRateUs() {
    if (GameObject* o = _rateUs.Get()) o->SetActive(false);
}

// Null until the dialog has been built by the first ShowRateUs.
Button* KitOverlay::RateButton(RateUsChoice choice) const {
    return _rateButtons[static_cast<int>(choice)].Get();
}

}  // namespace shark
