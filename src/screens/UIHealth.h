#pragma once
// UIHealth: the health bar of the level-bar layout. Each frame after all updates `Power` fills with the
// player shark's health over its maximum, and the `Progress` marker slides toward the spent share
// (eased, factor 3 × frame time) between x = 120 (full) and x = −120 (empty). `LevelNext` names the
// next level's number (mission index + 2, as players count from 1).

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class Image;
class RectTransform;
class Text;

class UIHealth : public Component {
public:
    static constexpr float MarkerFullX = 120.0f;
    static constexpr float MarkerSpan = 240.0f;
    static constexpr float EaseRate = 3.0f;

    Ref<shark::Text> LevelNext;
    Ref<RectTransform> Progress;
    Ref<Image> Power;

    static void Describe(ComponentFields<UIHealth>& f);

    // For a level's start: the marker back at full, the next level's number shown.
    void Reset();

    float MarkerProgress() const { return _progress; }

protected:
    void LateUpdate() override;

private:
    float _progress = 0.0f;
};

}  // namespace shark
