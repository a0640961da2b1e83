/*
 * Rebuilds a row of level markers from the current mission index. Generate removes the previous
 * row, loads the preview atlas if that has not been tried yet, and then creates, places and styles
 * one marker at a time, remembering each in _levels so the next call can remove it. It runs from
 * Start and may be called again at any time the mission changes. Awake also listens for the end of
 * a level.
 */
#include "missions/UILevels.h"

#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "missions/UILevelsBar.h"
#include "platform/Log.h"
#include "platform/tween/TweenTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UILevels, "UILevels")

void UILevels::Describe(ComponentFields<UILevels>& f) {
    f.Add("LevelsBarTemplate", &UILevels::LevelsBarTemplate)
        .Add("PreviewAtlas", &UILevels::PreviewAtlas)
        .Add("Finished", &UILevels::Finished)
        .Add("Current", &UILevels::Current)
        .Add("New", &UILevels::New)
        .Add("Spacing", &UILevels::Spacing);
}

void UILevels::Awake() {
    _levelEnd = Subscription<>(GameBase::OnLevelEnd(), [this] { OnLevelEnd(); });
}

void UILevels::Start() {
    Generate();
}

void UILevels::OnDestroy() {
    // The callback captures this, so the subscription must end with the component.
    _levelEnd.Reset();
}

void UILevels::Generate() {
    for (const Ref<UILevelsBar>& old : _levels) {
        if (UILevelsBar* bar = old.Get()) {
            // The current marker's pulse may still be running, so it is ended before its object
            // goes.
            Tweens::Kill(&bar->GetGameObject());
            Object::Destroy(&bar->GetGameObject());
        }
    }
    _levels.clear();

    // Loaded on first use: the screen flow may rebuild the track before its first activation.
    if (!_previewsLoaded) {
        // Set before loading, so an atlas that fails to load is not tried again on each rebuild.
        _previewsLoaded = true;
        if (!PreviewAtlas.empty()) _previews = UiAtlas::Load(PreviewAtlas);
    }

    const int m = GameOptions::Mission();
    // The track covers a block of ten levels: mission 23 makes index 3 the current marker.
    const int current = m % 10;
    const std::optional<std::string> creature = GameOptions::Open();

    for (int i = 0; i < Markers; ++i) {
        GameObject* marker = CResources::Instantiate(LevelsBarTemplate, &GetTransform());
        if (!marker) {
            Log::Warning("[levels] no marker template \"" + LevelsBarTemplate + "\"; the track stays empty");
            return;
        }
        marker->SetName("bar_" + std::to_string(i));
        Transform& t = marker->GetTransform();
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalPosition(glm::vec3(0.0f));
        // Centres the row on the parent: five markers would sit at -2, -1, 0, 1 and 2 times
        // Spacing.
        if (auto* rect = marker->GetComponent<RectTransform>())
            rect->AnchoredPosition =
                glm::vec2((static_cast<float>(i) - 0.5f * (Markers - 1)) * Spacing, 0.0f);

        UILevelsBar* bar = marker->GetComponent<UILevelsBar>();
        if (!bar) {
            Log::Warning("[levels] marker template \"" + LevelsBarTemplate + "\" has no UILevelsBar");
            Object::Destroy(marker);
            // Markers finished before this point are already in _levels, so the next Generate
            // still clears them.
            return;
        }
        Image* square = bar->Bar.Get();
        Image* icon = bar->BossIcon.Get();
        if (square) square->Color = i < current ? Finished : New;
        bar->SetSize(MarkerSize);
        if (icon) icon->SetEnabled(false);

        // Later rules win on the same marker: the current level may also be the creature's or the boss's.
        if (i == current) {
            if (square) square->Color = Current;
            TweenTransform::Scale(t, PulseScale, PulseSeconds).SetLoops(-1, LoopType::Yoyo);
        }
        if (i == CreatureMarker && creature) {
            if (icon) {
                icon->SetEnabled(true);
                // With no atlas loaded the name cannot be checked and is used as it is. A name
                // missing from a loaded atlas leaves the template's sprite showing.
                if (_previews.Empty() || _previews.Find(*creature))
                    icon->Sprite = *creature;
                else
                    Log::Warning("[levels] no preview \"" + *creature + "\" in " + PreviewAtlas);
            }
            bar->SetSize(CreatureSize);
        }
        // Changes size and visibility but not the sprite, so if this is also the creature's
        // marker, it keeps the creature's picture at BossSize.
        if (i == BossMarker) {
            if (icon) icon->SetEnabled(true);
            bar->SetSize(BossSize);
        }
        _levels.emplace_back(bar);
    }
}

}  // namespace shark
