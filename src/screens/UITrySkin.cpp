/*
 * Moves an object between random points of a rectangle, one linear tween after another, and turns
 * the first tap into a rewarded video followed by the level start. Each finished tween calls
 * MoveToRandom again, so the drift is a chain that ends when _move is killed or no tween is made.
 * Start opens the chain, OnDisable breaks it and OnEnable picks it up again.
 */
#include "screens/UITrySkin.h"

#include <glm/geometric.hpp>

#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/Main.h"
#include "core/PlayerSharkLink.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UITrySkin, "UITrySkin")

void UITrySkin::Describe(ComponentFields<UITrySkin>& f) {
    f.Add("Icon", &UITrySkin::Icon).Add("Sprites", &UITrySkin::Sprites).Add("Speed", &UITrySkin::Speed);
}

void UITrySkin::Awake() {
    GameObject& self = GetGameObject();
    if (auto* rect = self.GetComponent<RectTransform>()) _rect = Ref<RectTransform>(rect);
    if (auto* button = self.GetComponent<Button>()) {
        _button = Ref<Button>(button);
        button->OnClick.Add([me = Ref<UITrySkin>(this)] {
            if (UITrySkin* s = me.Get()) s->OnClick();
        });
    }
    // Drawn once per object, so the picture shown and the skin handed to the video callback are
    // the same.
    _currentSkin = Skins[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Skins.size())))];
    if (Image* icon = Icon.Get()) icon->Sprite = _icons.Sprite(Sprites, _currentSkin);
}

void UITrySkin::Start() {
    _started = true;
    if (RectTransform* rect = _rect.Get()) _lastPos = rect->AnchoredPosition;
    MoveToRandom();
    GameEvents::TrackRvImpression(AdsType);
}

void UITrySkin::OnEnable() {
    // Back on a menu that is shown again: the drift goes on from where the bubble is.
    if (_started && !_move.IsAlive()) {
        // _lastPos holds the target of the killed tween, not the place reached, so it is read
        // afresh; otherwise the next duration would be measured from the wrong point.
        if (RectTransform* rect = _rect.Get()) _lastPos = rect->AnchoredPosition;
        MoveToRandom();
    }
}

void UITrySkin::OnDisable() {
    _move.Kill();
}

void UITrySkin::OnDestroy() {
    _move.Kill();
}

glm::vec2 UITrySkin::RandomPoint() {
    const float x = Random::Range(AreaMin.x, AreaMax.x);
    const float y = Random::Range(AreaMin.y, AreaMax.y);
    return {x, y};
}

void UITrySkin::SetRandomPosition() {
    const glm::vec2 p = RandomPoint();
    if (RectTransform* rect = _rect.Get()) rect->AnchoredPosition = p;
    _lastPos = p;
}

void UITrySkin::MoveToRandom() {
    RectTransform* rect = _rect.Get();
    if (!rect) return;
    const glm::vec2 target = RandomPoint();
    // A zero or negative speed would never arrive: the bubble then stays where it is.
    if (Speed <= 0.0f) return;
    // Duration follows distance to keep the pace even: from (0, 0) to (150, 200) is 250 units,
    // which takes 5 seconds at Speed 50.
    const float seconds = glm::distance(_lastPos, target) / Speed;
    _lastPos = target;
    _move = UiTweens::AnchorPos(*rect, target, seconds)
                .SetEase(Ease::Linear)
                .SetTarget(this)
                .SetLink([life = Life()] { return life->Alive; })
                .OnComplete([this] { MoveToRandom(); });
}

void UITrySkin::OnClick() {
    // The video and the level start belong to the first tap; the bubble stays visible while the video
    // plays.
    if (_tapped) return;
    _tapped = true;
    if (Button* b = _button.Get()) b->SetInteractable(false);
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
    GameEvents::TrackRvClicked(AdsType);
    // The callback holds a copy of the skin name and no pointer to the bubble, so it doesn't
    // depend on the bubble outliving the video.
    GameAds::ShowRewardedAd(AdsType, [skin = _currentSkin](bool rewarded) {
        if (rewarded) {
            // The skin goes on before OnStartGame below, so the shark already wears it when the
            // level is started.
            if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->WearSkin(skin);
            Log::Info("[skins] try-out: " + skin);
            GameEvents::TrackRvWatched(AdsType);
        }
        if (Main* main = Main::Instance()) main->OnStartGame();
    });
}

}  // namespace shark
