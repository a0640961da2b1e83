#pragma once
// UIBonus: the floating "+N" score pop-up of a world effect (an eaten hunter, an emptied spawn point).
//
// When first enabled the object grows to PopScale times its scale over PopSeconds and then destroys
// itself. The object lives in the world (it is made at the place of the event), but its label is UI
// text: each frame after all updates the label is put where the object's position lands on the screen
// through the main camera, on one shared screen-space canvas ("ScorePopups", made on first need, drawn
// above the screens). The label grows with the object and goes with it. So the pop-up reads the same at
// every camera height, and it shares the UI's font and glyph atlas instead of needing a text renderer
// in the world pass.
//
// While enabled it listens for ScorePopup (core/ScorePopup.h): a pop-up raised on its own object or on
// an object above it sets its text, so the part of the game that makes the effect (a swallowed hunter,
// an emptied spawn point) needs no screens header.

#include <string>

#include <glm/vec3.hpp>

#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace shark {

class Text;

class UIBonus : public Component {
public:
    static constexpr float PopScale = 1.5f;
    static constexpr float PopSeconds = 3.0f;
    // The canvas the labels hang under, and its drawing order (over the HUD and the menus).
    static constexpr const char* CanvasName = "ScorePopups";
    static constexpr int CanvasSortOrder = 500;

    // The label's text ("+100").
    std::string Text;
    // Label size in canvas units at the object's start scale.
    float FontSize = 44.0f;
    glm::vec4 Color{1.0f, 0.93f, 0.35f, 1.0f};

    static void Describe(ComponentFields<UIBonus>& f);

    void SetText(std::string text);

    // The label on the pop-up canvas; null before the first enabling and after the object has gone.
    shark::Text* Label() const { return _label.Get(); }

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakeLabel();
    void PlaceLabel();

    // Whether `effect` is this object or one above it.
    bool Under(const GameObject& effect) const;

    Ref<shark::Text> _label;
    glm::vec3 _startScale{1.0f};
    bool _popped = false;
    HandlerId _popupHandler = 0;
};

}  // namespace shark
