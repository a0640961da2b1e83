/*
 * Hides a decoration until its level is reached, then blinks its sprite on a random clock.
 * OnEnable decides once between waiting in the shared static list and starting the blink
 * countdown. OnLevelEnd works through that list, while Update, OnComplete and OnComplete2 pass the
 * blink from one phase to the next through tween callbacks. Colour changes over time go through
 * FadeTo, which allows one fade per sprite.
 */
#include "screens/ShowAfterLevel.h"

#include <algorithm>

#include "core/AfterLevelLink.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenProperty.h"

namespace shark {

SHARK_REGISTER_COMPONENT(ShowAfterLevel, "ShowAfterLevel")

namespace {

// What the game core calls at the end of a level.
struct Reveals final : IAfterLevel {
    void OnLevelEnd() override { ShowAfterLevel::OnLevelEnd(); }
};

// Has static lifetime because Register hands its address to AfterLevelLink.
Reveals _reveals;

}  // namespace

void ShowAfterLevel::Describe(ComponentFields<ShowAfterLevel>& f) {
    f.Add("ShowOnBoss", &ShowAfterLevel::ShowOnBoss).Add("Mission", &ShowAfterLevel::Mission);
}

void ShowAfterLevel::ResetStatics() {
    _showList.clear();
}

namespace {
const Statics::Registrar _reg("ShowAfterLevel", &ShowAfterLevel::ResetStatics);
}  // namespace

// Does not check for duplicates; OnEnable calls it at most once per object.
void ShowAfterLevel::Register(ShowAfterLevel& show) {
    _showList.emplace_back(&show);
    AfterLevelLink::Use(&_reveals);
}

// Counts live references only, since a destroyed object's entry may still be in the list.
int ShowAfterLevel::Waiting() {
    return static_cast<int>(std::count_if(_showList.begin(), _showList.end(),
                                          [](const Ref<ShowAfterLevel>& s) { return s.Get() != nullptr; }));
}

void ShowAfterLevel::OnLevelEnd() {
    Log::Info(Str("[show after] End Check: ", _showList.size()));
    const int mission = GameOptions::Mission();
    // A copy: revealing takes objects off the list while we walk it.
    const std::vector<Ref<ShowAfterLevel>> waiting = _showList;
    for (const Ref<ShowAfterLevel>& ref : waiting) {
        ShowAfterLevel* show = ref.Get();
        if (!show) {
            std::erase(_showList, ref);
            continue;
        }
        Log::Info(Str("[show after] ", show->GetGameObject().Name(), " ", show->Mission, "?", mission));
        // With Mission 8, index 7 keeps the object waiting and index 8 reveals it.
        if (mission < show->Mission) continue;
        if (SpriteRenderer* sprite = show->_sprite.Get()) {
            // Starts from transparent before the object is switched on, so the sprite does not
            // flash at full colour.
            sprite->Color = glm::vec4(0.0f);
            show->FadeTo(show->_spriteColor, RevealSeconds, 0.0f);
        }
        show->GetGameObject().SetActive(true);
        std::erase(_showList, ref);
    }
}

void ShowAfterLevel::Awake() {
    _sprite = Ref<SpriteRenderer>(GetComponentInChildren<SpriteRenderer>(true));
    if (SpriteRenderer* sprite = _sprite.Get()) {
        // Taken before any fade touches the sprite; fade-ins return to this colour.
        _spriteColor = sprite->Color;
        // Keeps the sprite's own red, green and blue, so a fade-out changes only the opacity and
        // does not darken the picture.
        _empty = glm::vec4(_spriteColor.r, _spriteColor.g, _spriteColor.b, 0.0f);
    }
}

void ShowAfterLevel::OnEnable() {
    // The reveal's SetActive(true) comes through here again. Without this guard an object with
    // Mission 8 revealed at index 8 would pass the test below and hide itself once more.
    if (_enabledOnce) return;
    _enabledOnce = true;
    if (Mission >= GameOptions::Mission()) {
        _levelEnd = Subscription<>(GameBase::OnLevelEnd(), [] { ShowAfterLevel::OnLevelEnd(); });
        GetGameObject().SetActive(false);
        Register(*this);
    } else {
        _hideTime = Random::Range(ShownFrom, ShownTo);
    }
}

void ShowAfterLevel::Update() {
    // At an equal index a revealed object stays steadily visible; with Mission 8 the blinking
    // starts at index 9.
    if (GameOptions::Mission() <= Mission) return;
    SpriteRenderer* sprite = _sprite.Get();
    if (GameOptions::LevelIsBoss() && !ShowOnBoss) {
        if (sprite) sprite->SetEnabled(false);
        // Leaves before the countdown, so boss levels do not use up visible time.
        return;
    }
    _hideTime -= Time::DeltaTime();
    if (sprite) sprite->SetEnabled(true);
    if (_hideTime >= 0.0f) return;
    // Long enough that the countdown never runs out while a fade is under way; OnComplete2 restarts it.
    _hideTime = 999.0f;
    // The callback holds a Ref, so a fade that ends after the component is gone does nothing.
    FadeTo(_empty, FadeSeconds, 0.0f).OnComplete([self = Ref<ShowAfterLevel>(this)] {
        if (ShowAfterLevel* s = self.Get()) s->OnComplete();
    });
}

void ShowAfterLevel::OnComplete() {
    // The delay is the time spent out of sight. Fade-out, pause and fade-in take at most 3 + 15 +
    // 3 = 21 s, far less than the 999 s set in Update.
    FadeTo(_spriteColor, FadeSeconds, Random::Range(GoneFrom, GoneTo))
        .OnComplete([self = Ref<ShowAfterLevel>(this)] {
            if (ShowAfterLevel* s = self.Get()) s->OnComplete2();
        });
}

void ShowAfterLevel::OnComplete2() {
    _hideTime = Random::Range(ShownFrom, ShownTo);
}

void ShowAfterLevel::OnDestroy() {
    std::erase_if(_showList, [this](const Ref<ShowAfterLevel>& s) { return !s || s.Get() == this; });
}

Tween ShowAfterLevel::FadeTo(const glm::vec4& color, float seconds, float delay) {
    SpriteRenderer* sprite = _sprite.Get();
    // Without a sprite there is nothing to fade, but the cycle still runs on the clock.
    if (!sprite) return Tweens::DelayedCall(seconds + delay, [] {});
    // Drops an earlier fade on this sprite first, so that two tweens do not write its colour at
    // once.
    Tweens::Kill(sprite);
    return TweenProperty<glm::vec4>(
               *sprite, [](SpriteRenderer& s) { return s.Color; },
               [](SpriteRenderer& s, glm::vec4 c) { s.Color = c; }, color, seconds)
        .SetDelay(delay);
}

}  // namespace shark
