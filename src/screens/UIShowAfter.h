#pragma once
// UIShowAfter: keeps an element out of sight until the player has passed a level. When first started,
// an element whose `Mission` the mission index has not yet passed (index ≤ Mission) is made transparent,
// untappable and blind to touches through its CanvasGroup (added when missing) and waits; each frame
// after all updates a waiting element whose level has been passed takes touches again and fades in over
// 1 s. Elements that are already due are left as they are.
//
// The check runs at Start rather than at the first enabling so that code which adds the component and
// then sets `Mission` (the menu's new-skin widget, through IShowAfterMission) is judged by that value.

#include "core/ShowAfterMission.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class CanvasGroup;

class UIShowAfter : public Component, public IShowAfterMission {
public:
    static constexpr float FadeSeconds = 1.0f;
    // The level of an element made in code that sets none.
    static constexpr int DefaultMission = 8;

    int Mission = DefaultMission;

    static void Describe(ComponentFields<UIShowAfter>& f);

    void SetShowAfterMission(int mission) override { Mission = mission; }
    bool Waiting() const { return _needShow; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    bool _needShow = false;
};

}  // namespace shark
