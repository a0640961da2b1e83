#pragma once
// GameObject: a named node of the scene with an active flag, a Transform (its place in the hierarchy)
// and components. Objects are owned by the scene runtime: create them with GameObject::Create or from a
// template (Template.h), end them with Object::Destroy, and hold them elsewhere through Ref<GameObject>.
//
// Lookups (Find*, GetComponent*) never return destroyed objects or components, including those whose
// destruction is still waiting for the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Transform.h"

namespace shark {

class GameObject final : public Object {
public:
    // A new active object at the origin, under `parent` (null: at the scene root); never null.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active (and not destroyed).
    bool ActiveInHierarchy() const { return _activeInHierarchy && IsAlive(); }
    void SetActive(bool active);

    // Kept across scene loads (DontDestroyOnLoad was called on this object's root).
    bool KeptAcrossLoads() const;

    Transform& GetTransform() const { return *_transform; }
    GameObject* Parent() const;
    std::size_t ChildCount() const { return _transform->ChildCount(); }
    GameObject* GetChild(std::size_t index) const;

    // Adds a component; Awake/OnEnable run at once when the object is active (see Component.h).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent takes a Component type other than Transform");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // A component of a registered type by its name; null (logged) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    // First component of type T on this object (the Transform included).
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // fn(T&) for each live component of type T, in order, without building a list (for per-frame code).
    template <typename T, typename Fn>
    void ForEachComponent(Fn&& fn) const {
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
    }
    // This object first, then its descendants depth first; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!IsAlive() || (!includeInactive && !ActiveInHierarchy())) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < _components.size() ? _components[index].get() : nullptr;
    }

    // An active object by name, or by path from a root object when the text holds a '/'
    // ("Canvas/Menu/Play"; a leading '/' is allowed). First match in creation order.
    static GameObject* Find(std::string_view nameOrPath);
    // Objects at the scene root, in creation order (destroyed ones left out).
    static std::vector<GameObject*> RootObjects();

    // First component of type T on an object active in the hierarchy (or any, when asked), in
    // creation order of the components.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : AllComponents(includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : AllComponents(includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // The same into `out` (cleared first), which keeps its block: for per-frame callers.
    template <typename T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        ForEachLiveComponent(includeInactive, [&out](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
    }

    ~GameObject() override;

private:
    friend class SceneRuntime;
    friend class Transform;
    friend class Object;
    friend class TemplateInstantiator;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    static std::vector<Component*> AllComponents(bool includeInactive);
    static void ForEachLiveComponent(bool includeInactive, const std::function<void(Component*)>& fn);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!IsAlive() || (!includeInactive && !ActiveInHierarchy())) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform->Children())
            child->GetGameObject().CollectInChildren(out, includeInactive);
    }

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _building = false;  // a template copy under construction: no callbacks yet
    bool _keepOnLoad = false;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    Transform* _transform = nullptr;
};

}  // namespace shark
