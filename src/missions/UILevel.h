#pragma once
// UILevel: the HUD's bar between today's and tomorrow's day number. Its fill shows the player shark's
// health; a marker slides from the left end to the right end as the health drops, easing after it, and
// shrinks a little on the way.

#include "core/LevelTrack.h"
#include "platform/scene/ComponentRegistry.h"

namespace shark {

class Image;
class RectTransform;
class Text;

class UILevel : public Component, public ILevelBar {
public:
    // The marker's travel: local x from -HalfTrack (full health) to +HalfTrack (none).
    static constexpr float HalfTrack = 120.0f;
    static constexpr float MarkerWidth = 70.0f;
    static constexpr float EaseRate = 3.0f;

    Ref<Text> Level;
    Ref<Text> LevelNext;
    // The sliding marker.
    Ref<Image> Progress;
    // The fill.
    Ref<Image> Power;

    static void Describe(ComponentFields<UILevel>& f);

    // A fresh level: the marker back at the start, the two day numbers.
    void Reset() override;
    float ProgressValue() const { return _progress; }

protected:
    void LateUpdate() override;

private:
    float _progress = 0.0f;
};

}  // namespace shark
