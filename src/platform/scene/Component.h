#pragma once
// Component: the base of every behaviour attached to a GameObject, with the engine's lifecycle, the
// trigger callbacks and step-by-step routines.
//
// Lifecycle (all on the main thread):
// - Awake: once, when the component first sits on an object that is active in the hierarchy (at once
//   for AddComponent on an active object; on the object's first activation otherwise). Called whether
//   or not the component is enabled. Objects created from a template get Awake after every field of the
//   whole copy is filled and every reference inside the copy is set.
// - OnEnable / OnDisable: in pairs, each time the component becomes / stops being "active and enabled"
//   (its enabled flag and its object's active-in-hierarchy both hold).
// - Start: once, before the first Update, in the Scene phase of the first frame that begins with the
//   component active and enabled. A component added (or an object created) during a frame's Start or
//   Update calls gets its Start and first Update in the next frame's Scene phase; it gets no LateUpdate
//   before that either.
// - Update (Scene phase) and LateUpdate (LateUpdate phase): every frame for started components that are
//   active and enabled, in creation order of the components.
// - OnDestroy: at the end of the frame in which the component or its object was destroyed, after
//   OnDisable, for components that had their Awake. See Object::Destroy for what changes at once.
//
// Routines (see Routine.h) started by a component stop when the component is destroyed or its object
// becomes inactive in the hierarchy; disabling only the component does not stop them.

#include <cstdint>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace shark {

class GameObject;
class Transform;
class SphereTrigger;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    // Turns Update/LateUpdate on or off; raises OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // The registered type name (see ComponentRegistry.h), or "" for unregistered types.
    const std::string& TypeName() const;

    // Lookups on this component's object; see GameObject for what each one searches.
    template <typename T>
    T* GetComponent() const {
        return dynamic_cast<T*>(Search(&Matches<T>, SearchScope::Self, true));
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(Search(&Matches<T>, SearchScope::Children, includeInactive));
    }
    template <typename T>
    T* GetComponentInParent() const {
        return dynamic_cast<T*>(Search(&Matches<T>, SearchScope::Parents, true));
    }

    // Runs the routine at once up to its first wait; it then continues in the Scene phase of later
    // frames, after the Update calls. Refused (logged, returns 0) when the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Sphere trigger notifications, raised on the components of both objects of an overlapping pair.
    virtual void OnTriggerEnter(SphereTrigger& other) { (void)other; }
    virtual void OnTriggerStay(SphereTrigger& other) { (void)other; }
    virtual void OnTriggerExit(SphereTrigger& other) { (void)other; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    enum class SearchScope { Self, Children, Parents };
    using Matcher = bool (*)(const Component*);
    template <typename T>
    static bool Matches(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    Component* Search(Matcher match, SearchScope scope, bool includeInactive) const;

    friend class GameObject;
    friend class SceneRuntime;
    friend class ComponentRegistry;
    friend class TemplateInstantiator;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _on = false;  // between OnEnable and OnDisable
    bool _inUpdateList = false;
};

}  // namespace shark
