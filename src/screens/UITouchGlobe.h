#pragma once
// UITouchGlobe: the decoration of the touch stick (a little globe in the stick's ring). The element is
// a full-screen layer with a child named "Ring"; each frame after all updates, while the touch controls
// are on and the decoration is not in place, a new one is made from `DecorationTemplate` under "Ring"
// at its centre with uniform scale `Scale` (the one made before goes). Dirty() asks for that again: a
// level's start, a revive, the end of a mid-level prompt.
//
// The stick itself is drawn by the input layer over the UI (StickOverlay), not a scene object, so the
// layer also carries "Ring" to where the stick is held (shown only then, sized to the stick) and the
// decoration goes with it.

#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace shark {

class GameObject;

class UITouchGlobe : public Component {
public:
    static constexpr const char* RingName = "Ring";

    std::string DecorationTemplate;
    float Scale = 0.08f;

    static void Describe(ComponentFields<UITouchGlobe>& f);

    // The decoration is attached again at the next frame.
    static void Dirty();
    static bool Initialised();

    GameObject* Decoration() const { return _canvas.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FollowStick(GameObject& ring);

    Ref<GameObject> _canvas;
};

}  // namespace shark
