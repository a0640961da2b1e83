#include "screens/Coins.h"

#include <glm/vec3.hpp>
#include <string>

#include "core/GameAccessibility.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/Rounding.h"
#include "platform/tween/TweenTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Coins, "Coins")

namespace {
// The shake of a count-up: mostly vertical, a few whole units, dying out with the count.
constexpr glm::vec3 ShakeStrength{1.0f, 15.0f, 1.0f};
constexpr int ShakeVibrato = 5;
constexpr float ShakeRandomness = 2.0f;
}  // namespace

void Coins::Describe(ComponentFields<Coins>& f) {
    f.Add("Type", &Coins::Type).Add("NoAnimation", &Coins::NoAnimation).Add("UseShort", &Coins::UseShort);
}

void Coins::Awake() {
    _newVal = -1;
    _init = false;
    _text = Ref<Text>(GetComponent<Text>());
}

void Coins::OnEnable() {
    // Through a weak reference: a notification raised after a silent teardown must find nothing.
    auto handler = [self = Ref<Coins>(this)] {
        if (Coins* c = self.Get()) c->UpdateUIHandler();
    };
    switch (Type) {
        case CoinType::Fishes:
        case CoinType::LevelCoins:
            _subscription = Subscription<>(GameBase::OnFishEated(), handler);
            break;
        case CoinType::Coins:
            _subscription = Subscription<>(GameBase::OnLevelEnd(), handler);
            break;
    }
    UpdateUI(false);
}

void Coins::Start() {
    UpdateUI(false);
}

void Coins::OnDisable() {
    _subscription.Reset();
}

void Coins::LateUpdate() {
    if (Type == CoinType::LevelCoins) {
        _val = RoundToInt(GameOptions::LevelCoins);
        UpdateUIText();
    }
    if (NoAnimation) UpdateUI(false);
}

int Coins::Counter() const {
    switch (Type) {
        case CoinType::Fishes:
            return GameOptions::LevelFishes;
        case CoinType::Coins:
            return GameOptions::Coins();
        case CoinType::LevelCoins:
            return RoundToInt(GameOptions::LevelCoins);
    }
    return 0;
}

void Coins::UpdateUI(bool now) {
    const int a = Counter();
    _newVal = a;
    if (now || NoAnimation || (Type != CoinType::Coins && _init)) {
        ShowNow(a);
    } else if (a == _val || _val <= 0) {
        ShowNow(a);
    } else if (!_busy) {
        StartCountUp();
    }
    // A change during a count-up only moves _newVal; the next update after the count shows it.
    _init = true;
}

void Coins::ShowNow(int value) {
    _val = value;
    UpdateUIText();
}

void Coins::StartCountUp() {
    _busy = true;
    auto alive = [life = Life()] { return life->Alive; };
    if (GameAccessibility::ReduceMotion()) {
        // The count still runs; only the shake, which a player who asked for a calmer screen means, goes.
    } else if (auto* rect = GetComponent<RectTransform>()) {
        // The layout rewrites a UI element's Transform position, so a UI label shakes its anchored position.
        UiTweens::ShakeAnchorPos(*rect, CountUpSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, true,
                                 true);
    } else {
        TweenTransform::ShakePosition(GetTransform(), CountUpSeconds, ShakeStrength, ShakeVibrato,
                                      ShakeRandomness, true, true);
    }
    Tweens::To<int>([this] { return _val; }, [this](int v) { _val = v; }, _newVal, CountUpSeconds)
        .SetTarget(this)
        .SetLink(alive)
        .OnUpdate([this] { UpdateUIText(); })
        .OnComplete([this] { CompleteUIText(); })
        // A count-up cut short by someone else must not leave the label refusing every later one.
        .OnKill([this] { _busy = false; });
}

void Coins::UpdateUIText() {
    Text* text = _text.Get();
    if (!text) return;
    text->SetText(UseShort ? GameOptions::CoinsShortText(_val) : std::to_string(_val));
}

void Coins::CompleteUIText() {
    UpdateUIText();
    _busy = false;
}

}  // namespace shark
