#pragma once
// UICoinCollection: the reward animation wherever coins are granted on a screen. A shower of coins
// pops out of this object's spot, scatters, and flies into the coin counter, each with a clink; when
// they arrive the grant is booked and the counter counts up.
//
// The booking is the user's: it subscribes to OnCoinsTrack (raised once per shower, when the coins
// arrive, 0.9 s after Spawn) and to OnComplete (0.8 s later, when the screen may move on). Every coin
// shares the same timing, so the first coin's timeline stands for the whole shower.
//
// Scene data: the static coin picture at the spot (Coin), the template of one flying coin
// (CoinTemplate, a resource path), where the coins fly to (Target), the counter they refresh (Coins),
// and the clink: a SoundSource on this same object.

#include <cstdint>
#include <string>

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/Coins.h"

namespace shark {

class SoundSource;

class UICoinCollection : public Component {
public:
    static constexpr float PopSeconds = 0.3f;
    static constexpr float FlySeconds = 0.6f;
    // The last part of the flight, in which a coin shrinks into the counter.
    static constexpr float ShrinkSeconds = 0.3f;
    static constexpr float FinishDelay = 0.8f;
    // Largest scatter of a coin from the spot, per axis, in the spot's local units.
    static constexpr float Scatter = 100.0f;
    // A shower never makes more coins than this, whatever Count says: the grant is booked by the
    // user, not by the coins, so a huge Count only costs frames.
    static constexpr int MaxCoins = 500;

    // Base number of coins; a shower has Count to 1.5 × Count of them.
    std::int32_t Count = 10;
    // Hidden while the shower flies, shown again at the end.
    Ref<GameObject> Coin;
    std::string CoinTemplate = "Prefab/UI/Coin";
    Ref<GameObject> Target;
    Ref<::shark::Coins> Coins;

    // When the coins arrive; the user books the grant here.
    Notification<> OnCoinsTrack;
    // FinishDelay after the coins arrive.
    Notification<> OnComplete;

    static void Describe(ComponentFields<UICoinCollection>& f);

    // Starts one shower.
    void Spawn();
    // The shower has arrived: books it, refreshes the counter, finishes a little later.
    void OnCompleteHandler();
    void Finish();

protected:
    void Awake() override;

private:
    // Makes one coin and gives it its timeline; false when the template gave no coin.
    bool SpawnCoin(bool first, glm::vec3 targetLocal);
    void Clink();

    Ref<SoundSource> _audio;
};

}  // namespace shark
