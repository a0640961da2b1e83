#pragma once
// UILevelsBar: one marker of the menu's level track (see UILevels): a coloured square, and an image on
// top for the special markers (the group's sea creature, the boss).

#include <string>

#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Image;
class RectTransform;

class UILevelsBar : public Component {
public:
    Ref<RectTransform> Rect;
    // The coloured square.
    Ref<Image> Bar;
    // Shown on special markers only; its own sprite is the boss mark.
    Ref<Image> BossIcon;
    // Sprites of the boss mark and of a done level.
    std::string Boss = "boss";
    std::string Check = "check";

    static void Describe(ComponentFields<UILevelsBar>& f);

    // Width and height of the marker.
    void SetSize(float size);
};

}  // namespace shark
