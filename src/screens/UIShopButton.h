#pragma once
// UIShopButton: one skin on a page of the skin shop. Its Type (the page), Id (also the model's name,
// "Prefab/fishes/" + Id) and Num (the number unlock events report) are scene data.
//
// The toggle on the same object is the selectable part: interactable only while the skin is owned, on
// while it is the worn skin. A Common skin shows its Icon once owned and the Question mark before; a
// Rare or Legendary skin always shows its Icon, light when owned and dark when locked, with its Info
// button (an image with a Button) over it while locked.
//
// "fang", "croco" and "dyno" come from the new-skin road; while the remote switch "new_unlock" is off
// their buttons hide themselves when first enabled.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Button;
class Image;
class Text;
class Toggle;

enum class UIShopButtonType : std::int32_t { None = 0, Common = 1, Rare = 2, Legendary = 3 };

class UIShopButton : public Component {
public:
    UIShopButtonType Type = UIShopButtonType::None;
    std::string Id;
    int Num = 0;
    Ref<Image> Icon;
    Ref<Text> Question;
    Ref<Image> Info;

    static void Describe(ComponentFields<UIShopButton>& f);

    // The selectable part and the info button (null for Common skins or when the scene has none).
    // Found on first use, so the shop may wire them before this button has woken.
    ::shark::Toggle* Toggle();
    ::shark::Button* Button();
    bool NotOpen() const { return !_isOpen; }
    // Rare and Legendary skins: unlocked by a condition and a video, not bought.
    bool HasCondition() const {
        return Type == UIShopButtonType::Rare || Type == UIShopButtonType::Legendary;
    }

    void UpdateUI();
    // Owns the skin (if not yet), and selects it through the toggle, which tells the shop.
    void Open();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool _isOpen = false;
    bool _enabledOnce = false;
    glm::vec4 _colorActive{1.0f};
    glm::vec4 _colorInactive{1.0f};
    Ref<::shark::Toggle> _toggle;
    Ref<::shark::Button> _button;
};

}  // namespace shark
