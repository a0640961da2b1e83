#pragma once
// UiProbe: what a finger would meet at a UI element, asked without touching anything. Scripts, bots
// and tests use it to aim a synthesised tap and to say plainly why an element cannot be tapped.
//
// A tap is aimed at the centre of the element's rectangle. It is possible when the element is active,
// visible (group alpha above 0), on the window, and the top-most graphic that takes touches there
// (UiInput::HitTest) is the element or one of its children; the handler that would get the press must
// then be interactable (a Selectable with its own flag and every CanvasGroup above it on). Anything
// else is refused with a reason naming the object in the way.
//
// Window pixels have their origin at the top-left, y down, as UiInput::Pointer takes them.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace shark {

class GameObject;

struct TapCheck {
    bool Ok = false;
    // Where the finger goes: the element's centre in window pixels (set whenever the element is laid out).
    glm::vec2 Window{0.0f};
    // Why the tap cannot be made (empty when Ok), e.g. "is covered by UI/Dialog at (270, 480)".
    std::string Why;
};

class UiProbe {
public:
    // A GameObject::Find path ("UI/MainContainer/Menu/StartButton"), inactive objects included, so a
    // hidden element can be told apart from a missing one. A name without '/' is a root object's name.
    static GameObject* FindAny(std::string_view path);
    // The element's path from its root, as FindAny takes it.
    static std::string PathOf(const GameObject& object);

    // The centre of the element's rectangle in window pixels; nothing when it has no RectTransform
    // or hangs under no canvas.
    static std::optional<glm::vec2> WindowCentre(const GameObject& object);

    // Whether a tap at the element's centre would reach it (see above).
    static TapCheck CheckTap(const GameObject& object);
};

}  // namespace shark
