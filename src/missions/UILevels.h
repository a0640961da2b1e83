#pragma once
// UILevels: the menu's track of the current group of ten levels ("days"). Each level has a marker made
// from LevelsBarTemplate: finished levels in the Finished colour, the current one in Current and pulsing
// for as long as the track shows it, the coming ones in New. Marker 5 carries a preview of the sea
// creature the group brings (GameOptions::Open), marker 9 the boss mark, and both are drawn larger.
//
// The markers sit in a row, Spacing apart and centred on the track (the track lays them out itself:
// the UI has no layout groups). The track is rebuilt when it is first shown, when a level ends, and
// whenever the screen flow asks (ILevelTrack).

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/LevelTrack.h"
#include "platform/Notification.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/uigfx/UiAtlas.h"

namespace shark {

class UILevelsBar;

class UILevels : public Component, public ILevelTrack {
public:
    static constexpr int Markers = 10;
    static constexpr int CreatureMarker = 5;
    static constexpr int BossMarker = 9;
    static constexpr float MarkerSize = 25.0f;
    static constexpr float CreatureSize = 40.0f;
    static constexpr float BossSize = 50.0f;
    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseSeconds = 2.0f;

    std::string LevelsBarTemplate = "Prefab/UI/LevelsBar";
    // Sprite atlas of the creature previews (a UI atlas resource path; the images name its sprites).
    std::string PreviewAtlas = UiAtlas::DefaultPath;
    glm::vec4 Finished{0.3f, 0.85f, 0.45f, 1.0f};
    glm::vec4 Current{1.0f, 0.82f, 0.25f, 1.0f};
    glm::vec4 New{0.55f, 0.65f, 0.75f, 1.0f};
    // Distance between the centres of two neighbouring markers, canvas units.
    float Spacing = 60.0f;

    static void Describe(ComponentFields<UILevels>& f);

    void Generate() override;
    void OnLevelEnd() { Generate(); }

    // The markers made by the last Generate, in order.
    const std::vector<Ref<UILevelsBar>>& Levels() const { return _levels; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Ref<UILevelsBar>> _levels;
    UiAtlas _previews;
    bool _previewsLoaded = false;
    Subscription<> _levelEnd;
};

}  // namespace shark
