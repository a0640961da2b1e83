/*
 * Implements what components share: the enabled flag, lookups on related objects, and routines.
 * State changes that matter to the lifecycle are passed to SceneRuntime, and routines to Routines
 * with the component as owner. The GetComponent templates all end in Search, which takes a type
 * test as a function pointer so that the walk itself need not be a template. Most methods read the
 * owning object, so the component must be attached first.
 */
#include "platform/scene/Component.h"

#include <typeinfo>

#include "platform/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On an inactive or destroyed object only the flag changes, and no callback is due now.
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) return;
    if (enabled) {
        SceneRuntime::EnterActive(*this);
    } else {
        SceneRuntime::LeaveActive(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && _enabled && _gameObject->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
    // Applied to a polymorphic object, typeid gives the derived type, not Component.
    return ComponentRegistry::NameOf(typeid(*this));
}

Component* Component::Search(Matcher match, SearchScope scope, bool includeInactive) const {
    auto onObject = [match](const GameObject& o) -> Component* {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            // Destroyed components may still be listed, so they are passed over here.
            if (c->IsAlive() && match(c)) return c;
        }
        return nullptr;
    };
    switch (scope) {
        case SearchScope::Self:
            return onObject(*_gameObject);
        case SearchScope::Parents:
            // Begins with this object itself and does not look at includeInactive.
            for (const GameObject* o = _gameObject; o; o = o->Parent())
                if (Component* c = onObject(*o)) return c;
            return nullptr;
        case SearchScope::Children: {
            // Depth first, this object first; inactive subtrees skipped unless asked.
            std::vector<const GameObject*> stack{_gameObject};
            while (!stack.empty()) {
                const GameObject* o = stack.back();
                stack.pop_back();
                // Skipping an object also skips everything below it, as its children are never
                // pushed.
                if (!o->IsAlive() || (!includeInactive && !o->ActiveInHierarchy())) continue;
                if (Component* c = onObject(*o)) return c;
                const auto& children = o->GetTransform().Children();
                // Pushed in reverse so the first child is popped first: with children A and B, B
                // goes on before A, and A's whole subtree is searched before B.
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    stack.push_back(&(*it)->GetGameObject());
            }
            return nullptr;
        }
    }
    return nullptr;
}

RoutineId Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested, so a disabled component on an active object can start
    // routines.
    if (!IsAlive() || !_gameObject->ActiveInHierarchy()) {
        Log::Warning(Str("[platform] scene: routine not started: \"", _gameObject->Name(), "\" is inactive"));
        return 0;
    }
    return Routines::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Routines::Stop(id);
}

void Component::StopAllRoutines() {
    Routines::StopOwnedBy(*this);
}

}  // namespace shark
