#pragma once
// ShowAfterLevel: a world decoration kept out of sight until the player has played level `Mission`.
// When first enabled, an object whose level is still ahead (Mission ≥ mission index) deactivates itself
// and waits in a list; at each level end the list is checked and every object whose level has been
// reached is switched on and its sprite fades in from transparent over 0.8 s. Once the mission index is
// past `Mission`, the sprite blinks on its own during play: visible 20 … 45 s, a 3 s fade-out, gone for
// 5 … 15 s, a 3 s fade-in, and again. On boss levels the sprite stays off unless `ShowOnBoss` is set.
//
// The level-end check is reached two ways: the game core calls it through AfterLevelLink (installed
// here by the first waiting object), and every waiting object also listens to the level-end event, so
// the reveal happens even in a scene where the core's call is not wired. Running it twice is harmless:
// an object is revealed and dropped from the list on the first pass.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Notification.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace shark {

template <typename T>
class ComponentFields;
class SpriteRenderer;

class ShowAfterLevel : public Component {
public:
    static constexpr float RevealSeconds = 0.8f;
    static constexpr float FadeSeconds = 3.0f;
    static constexpr float ShownFrom = 20.0f;
    static constexpr float ShownTo = 45.0f;
    static constexpr float GoneFrom = 5.0f;
    static constexpr float GoneTo = 15.0f;
    // The level of an object whose scene sets none.
    static constexpr int DefaultMission = 8;

    bool ShowOnBoss = false;
    int Mission = DefaultMission;

    static void Describe(ComponentFields<ShowAfterLevel>& f);

    static void Register(ShowAfterLevel& show);
    // Reveals every waiting object whose level the mission index has reached.
    static void OnLevelEnd();
    // How many objects are still waiting.
    static int Waiting();
    // Back to the start state: nothing waiting.
    static void ResetStatics();

    // End of the fade-out: fade back in after a pause.
    void OnComplete();
    // End of the fade-in: stay visible for a while.
    void OnComplete2();

    float HideTime() const { return _hideTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Tween FadeTo(const glm::vec4& color, float seconds, float delay);

    static inline std::vector<Ref<ShowAfterLevel>> _showList;

    Ref<SpriteRenderer> _sprite;
    glm::vec4 _spriteColor{1.0f};
    glm::vec4 _empty{1.0f, 1.0f, 1.0f, 0.0f};
    float _hideTime = 0.0f;
    bool _enabledOnce = false;
    Subscription<> _levelEnd;
};

}  // namespace shark
