#pragma once
// UITrySkin: the try-out bubble that now and then floats over the menu (the screen flow makes it from
// "Prefab/UI/TrySkin"). It offers one of eight skins, drawn with equal chance whether owned or not, for
// the coming level: a tap plays the rewarded video "try_skin" and, with the reward earned, the shark
// wears that skin for one level without owning or selecting it (the menu puts the profile's skin back).
// The level starts either way.
//
// The bubble drifts at Speed reference units per second between random targets (x in −270 … 270,
// y in −100 … 300 of its anchors) until the menu is left. The drift starts at Start, not when first
// enabled, so it begins where the screen flow put the bubble after making it.

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "core/NewSkinWidgets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "screens/SkinIcons.h"

namespace shark {

class Button;
class Image;
class RectTransform;

class UITrySkin : public Component, public ITrySkinBubble {
public:
    static constexpr const char* AdsType = "try_skin";
    static constexpr std::array<const char*, 8> Skins = {"seal", "worca", "ancient", "crescshark",
                                                         "dyno", "croco", "fang",    "dragon"};
    static constexpr glm::vec2 AreaMin{-270.0f, -100.0f};
    static constexpr glm::vec2 AreaMax{270.0f, 300.0f};

    Ref<Image> Icon;
    // Resource path of the atlas that holds the skin pictures.
    std::string Sprites = "Atlas/UI";
    float Speed = 50.0f;

    static void Describe(ComponentFields<UITrySkin>& f);

    void SetRandomPosition() override;
    void OnClick();

    const std::string& CurrentSkin() const { return _currentSkin; }
    // The target of the drift now.
    glm::vec2 LastPos() const { return _lastPos; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveToRandom();
    static glm::vec2 RandomPoint();

    Ref<RectTransform> _rect;
    Ref<Button> _button;
    std::string _currentSkin;
    glm::vec2 _lastPos{0.0f};
    Tween _move;
    bool _started = false;
    bool _tapped = false;
    SkinIcons _icons;
};

}  // namespace shark
