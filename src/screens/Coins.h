#pragma once
// Coins: a label showing one counter: the fish eaten this level, the coin balance, or the coins earned
// this level.
//
// The level counters follow every eaten fish at once (their only change is the fish the player just
// saw go down). The balance counts up over a second with a shake, so a grant reads as money arriving;
// a balance shown as 0 (the very first display, or a fresh profile) jumps straight to its value, since
// counting up from nothing would only delay the screen.
//
// Subscribed while enabled: Fishes and LevelCoins labels to GameBase::OnFishEated, Coins labels to
// GameBase::OnLevelEnd. A type outside the enumeration shows 0 and listens to nothing.

#include <cstdint>

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Text;

enum class CoinType : std::int32_t { Fishes = 0, Coins = 1, LevelCoins = 2 };

class Coins : public Component {
public:
    static constexpr float CountUpSeconds = 1.0f;

    // Which counter is shown.
    CoinType Type = CoinType::Fishes;
    // Always shows the value at once and re-reads it every frame.
    bool NoAnimation = false;
    // Shows the value in the profile's short coin notation ("12.3K").
    bool UseShort = false;

    static void Describe(ComponentFields<Coins>& f);

    // Reads the counter and shows it, at once or with a count-up.
    void UpdateUI(bool now);
    void UpdateUIHandler() { UpdateUI(false); }
    // Writes the shown value into the label.
    void UpdateUIText();
    // The end of a count-up.
    void CompleteUIText();

    // The value on the label now, the latest value read, and whether a count-up is running.
    int Shown() const { return _val; }
    int Latest() const { return _newVal; }
    bool Busy() const { return _busy; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    int Counter() const;
    void ShowNow(int value);
    void StartCountUp();

    Ref<Text> _text;
    bool _init = false;
    int _val = 0;
    int _newVal = -1;
    bool _busy = false;
    Subscription<> _subscription;
};

}  // namespace shark
