#include "screens/UICoinCollection.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/CResources.h"
#include "core/GameAccessibility.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "screens/SoundSource.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UICoinCollection, "UICoinCollection")

void UICoinCollection::Describe(ComponentFields<UICoinCollection>& f) {
    f.Add("Count", &UICoinCollection::Count)
        .Add("Coin", &UICoinCollection::Coin)
        .Add("CoinTemplate", &UICoinCollection::CoinTemplate)
        .Add("Target", &UICoinCollection::Target)
        .Add("Coins", &UICoinCollection::Coins);
}

void UICoinCollection::Awake() {
    _audio = Ref<SoundSource>(GetComponent<SoundSource>());
}

void UICoinCollection::Spawn() {
    const float r = Random::Range(static_cast<float>(Count), 1.5f * static_cast<float>(Count));
    if (!(r > 0.0f)) return;
    // A calmer screen gets a few coins instead of a swarm; the grant does not depend on their number.
    const int most = GameAccessibility::ReduceMotion() ? GameAccessibility::ReducedShowerCoins : MaxCoins;
    const int coins = std::min(static_cast<int>(std::ceil(r)), most);

    // Positions come from the layout, which only runs on demand: bring both ends up to date first.
    glm::vec3 targetLocal(0.0f);
    if (GameObject* target = Target.Get()) {
        if (auto* rect = target->GetComponent<RectTransform>()) rect->SyncTransforms();
        if (auto* rect = GetComponent<RectTransform>()) rect->SyncTransforms();
        targetLocal = GetTransform().InverseTransformPoint(target->GetTransform().Position());
    }

    bool booked = false;
    for (int k = 0; k < coins; ++k) {
        const bool made = SpawnCoin(!booked, targetLocal);
        booked = booked || made;
    }
    if (!booked) {
        // Without a coin to carry the timeline the grant must still be booked, or the screen waiting
        // for it would never move on.
        Log::Warning("[ui] coin shower: no coin from \"" + CoinTemplate + "\"; booking without coins");
        Tweens::DelayedCall(PopSeconds + FlySeconds, [this] { OnCompleteHandler(); })
            .SetTarget(this)
            .SetLink([life = Life()] { return life->Alive; });
    }
}

bool UICoinCollection::SpawnCoin(bool first, glm::vec3 targetLocal) {
    // Drawn even when no coin comes of it, so the scatter of the others stays the same.
    const float x = Random::Range(-Scatter, Scatter);
    const float y = Random::Range(-Scatter, Scatter);
    GameObject* coin = CResources::Instantiate(CoinTemplate, &GetTransform());
    if (!coin) return false;

    Transform& t = coin->GetTransform();
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(0.0f));

    Tween pop;
    Tween fly;
    if (auto* rect = coin->GetComponent<RectTransform>()) {
        // The layout places a UI coin from its anchored position: anchored at this object's pivot, the
        // anchored position is the position in this object's local space.
        const auto* parent = GetComponent<RectTransform>();
        rect->AnchorMin = rect->AnchorMax = parent ? parent->Pivot : glm::vec2(0.5f);
        rect->AnchoredPosition = glm::vec2(0.0f);
        pop = UiTweens::AnchorPos(*rect, glm::vec2(x, y), PopSeconds);
        fly = UiTweens::AnchorPos(*rect, glm::vec2(targetLocal), FlySeconds);
    } else {
        pop = TweenTransform::LocalMove(t, glm::vec3(x, y, 0.0f), PopSeconds);
        fly = TweenTransform::LocalMove(t, targetLocal, FlySeconds);
    }

    const Ref<UICoinCollection> self(this);
    Tween grow = TweenTransform::Scale(t, 1.0f, PopSeconds);
    if (first) {
        grow.OnComplete([self] {
            if (UICoinCollection* c = self.Get())
                if (GameObject* spot = c->Coin.Get()) spot->SetActive(false);
        });
    }
    const Ref<GameObject> coinRef(coin);
    Tween shrink = TweenTransform::Scale(t, 0.0f, ShrinkSeconds)
                       .OnStart([self] {
                           if (UICoinCollection* c = self.Get()) c->Clink();
                       })
                       .OnComplete([coinRef] { Object::Destroy(coinRef.Get()); });

    Sequence s = Tweens::NewSequence();
    s.Append(pop).Join(grow).Append(fly).Insert(PopSeconds + FlySeconds - ShrinkSeconds, shrink);
    // The coin destroys itself at the end of its flight; the sequence plays on to book the shower.
    s.SetTarget(this).SetLink([life = Life()] { return life->Alive; });
    if (first) s.OnComplete([this] { OnCompleteHandler(); });
    return true;
}

void UICoinCollection::Clink() {
    if (!GameOptions::Sound()) return;
    if (SoundSource* audio = _audio.Get()) audio->Play();
}

void UICoinCollection::OnCompleteHandler() {
    OnCoinsTrack.Raise();
    if (::shark::Coins* counter = Coins.Get()) counter->UpdateUI(false);
    Tweens::DelayedCall(FinishDelay, [this] { Finish(); }).SetTarget(this).SetLink([life = Life()] {
        return life->Alive;
    });
}

void UICoinCollection::Finish() {
    OnComplete.Raise();
    if (GameObject* spot = Coin.Get()) {
        spot->SetActive(true);
        spot->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace shark
