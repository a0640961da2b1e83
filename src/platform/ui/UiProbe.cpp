/*
 * Finds scene objects by path and tells whether a tap at an object's centre would reach it, with
 * the reason in words when it would not. CheckTap runs its tests from the object's own state
 * outwards and stops at the first that fails, so Why names one cause and Ok is set only at the
 * end. Window points have y down while the layout and the hit test have y up, so points are
 * flipped between them.
 */
#include "platform/ui/UiProbe.h"

#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"

namespace shark {

namespace {
// An object counts as inside itself, since the walk starts at the object and not at its parent.
bool IsInside(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// The handler UiInput hands a press on `hit` to: the nearest one up to the canvas that takes presses.
PointerHandler* PressHandlerOf(Graphic& hit) {
    // The object holding the canvas is still searched; the walk ends after it, so handlers above
    // the canvas are not found.
    for (GameObject* o = &hit.GetGameObject(); o; o = o->GetComponent<Canvas>() ? nullptr : o->Parent()) {
        for (PointerHandler* h : o->GetComponents<PointerHandler>())
            if (h->IsActiveAndEnabled() && h->TakesPresses()) return h;
    }
    return nullptr;
}

std::string At(glm::vec2 window) {
    return Str("(", std::lround(window.x), ", ", std::lround(window.y), ")");
}
}  // namespace

GameObject* UiProbe::FindAny(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Menu/Panel/Ok" splits into root "Menu" and rest "Panel/Ok"; without a slash the whole path
    // is the root name and rest stays empty.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (rootName.empty()) return nullptr;
    // Several roots may share a name (a scene and a template): the first that holds the whole path.
    for (GameObject* root : GameObject::RootObjects()) {
        if (root->Name() != rootName) continue;
        if (rest.empty()) return root;
        if (Transform* t = root->GetTransform().Find(rest)) return &t->GetGameObject();
    }
    return nullptr;
}

std::string UiProbe::PathOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name();
    }
    return path;
}

std::optional<glm::vec2> UiProbe::WindowCentre(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !rect->GetCanvas()) return std::nullopt;
    const auto corners = rect->WorldCorners();
    const glm::vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    // Flips y up to y down: in a window 1280 high, a centre at y 1000 becomes 280.
    return glm::vec2(centre.x, UiDisplay::Size().y - centre.y);
}

TapCheck UiProbe::CheckTap(const GameObject& object) {
    TapCheck check;
    if (!object.ActiveInHierarchy()) {
        // Name the object whose flag hides it: that is the one a script writer looks for.
        const GameObject* off = &object;
        // Each inactive ancestor overwrites the last, so the topmost one is reported: with A and B
        // both off in A/B/C, the message names A.
        for (const GameObject* o = &object; o; o = o->Parent())
            if (!o->ActiveSelf()) off = o;
        check.Why = off == &object ? "is hidden (inactive)" : "is hidden (" + PathOf(*off) + " is inactive)";
        return check;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        check.Why = "has no RectTransform";
        return check;
    }
    const Canvas* canvas = rect->GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) {
        check.Why = "is not under an active canvas";
        return check;
    }
    // The optional holds a value here, because the rectangle and its canvas were both checked
    // above.
    check.Window = *WindowCentre(object);
    const glm::vec2 size = UiDisplay::Size();
    // Points exactly on the edge pass; the negated form also turns away NaN, which fails every
    // comparison.
    if (!(check.Window.x >= 0.0f && check.Window.y >= 0.0f && check.Window.x <= size.x &&
          check.Window.y <= size.y)) {
        check.Why = "has its centre " + At(check.Window) + " outside the window";
        return check;
    }
    if (CanvasGroup::On(object).Alpha <= 0.0f) {
        check.Why = "is invisible (group alpha 0)";
        return check;
    }
    Graphic* hit = UiInput::HitTest(glm::vec2(check.Window.x, size.y - check.Window.y));
    if (!hit) {
        check.Why = "takes no touch at its centre " + At(check.Window);
        return check;
    }
    // A hit on a descendant counts too, such as a label lying over its button.
    if (!IsInside(hit->GetGameObject(), object)) {
        check.Why = "is covered by " + PathOf(hit->GetGameObject()) + " at its centre " + At(check.Window);
        return check;
    }
    const auto* own = object.GetComponent<Selectable>();
    const auto* handler = dynamic_cast<const Selectable*>(PressHandlerOf(*hit));
    // The hit may lead to a different selectable than the object's own, so both must be
    // interactable. The cast gives null for no handler or one that is not a Selectable, and then
    // only the object's own state matters.
    if ((own && !own->IsInteractable()) || (handler && !handler->IsInteractable())) {
        check.Why = "is not interactable";
        return check;
    }
    check.Ok = true;
    return check;
}

}  // namespace shark
