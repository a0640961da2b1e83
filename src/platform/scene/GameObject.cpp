/*
 * Builds scene nodes, attaches components to them and looks both up by name, path or hierarchy. A
 * new object is handed to SceneRuntime, which owns it, decides its active state and runs the
 * callbacks that follow. Name lookups scan the runtime's object list and component lookups its
 * update list, so matches come in the order things were added.
 */
#include "platform/scene/GameObject.h"

#include "platform/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    std::unique_ptr<Transform> t(new Transform());
    t->_gameObject = this;
    // The Transform bypasses Attach, so it joins no update list; marking it awoken keeps
    // EnterActive from calling Awake on it.
    t->_awoken = true;
    _transform = t.get();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Newest first, so the Transform outlives every component that might still look at it.
    while (!_components.empty()) _components.pop_back();
}

// The parent link must be in place before RefreshActive, which derives the active state from the
// parent. A destroyed parent is ignored and the object becomes a root.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* o = SceneRuntime::Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent && parent->IsAlive()) {
        o->_transform->_parent = parent;
        parent->_children.push_back(o->_transform);
    }
    SceneRuntime::RefreshActive(*o);
    return o;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent only the flag changes; callbacks wait until the parent turns
    // active.
    if (IsAlive()) SceneRuntime::RefreshActive(*this);
}

bool GameObject::KeptAcrossLoads() const {
    const Transform* t = _transform;
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject()._keepOnLoad;
}

GameObject* GameObject::Parent() const {
    Transform* p = _transform->Parent();
    return p ? &p->GetGameObject() : nullptr;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    Transform* t = _transform->GetChild(index);
    return t ? &t->GetGameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    if (!IsAlive()) {
        // Goes with its object at the end of the frame; nothing may reach it meanwhile.
        c->MarkDestroyed();
        return;
    }
    // Enlisted before Awake can run, so components that Awake adds come later in the update order.
    SceneRuntime::Enlist(c);
    if (_activeInHierarchy) SceneRuntime::EnterActive(*c);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Warning(Str("[platform] scene: unknown component type \"", typeName, "\" for \"", _name, "\""));
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        // "/Canvas/Menu/Play" gives the root name "Canvas" and the rest "Menu/Play"; if one root
        // of that name has no active match, the next one is tried.
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& o : SceneRuntime::_objects) {
            if (!o->ActiveInHierarchy() || o->Parent() || o->_name != rootName) continue;
            Transform* t = o->_transform->Find(rest);
            if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& o : SceneRuntime::_objects)
        if (o->ActiveInHierarchy() && o->_name == nameOrPath) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::RootObjects() {
    std::vector<GameObject*> out;
    for (const auto& o : SceneRuntime::_objects)
        if (o->IsAlive() && !o->Parent()) out.push_back(o.get());
    return out;
}

// Walks the live list directly, so fn must not add components: growth would invalidate the loop.
// Null slots are destroyed components not yet compacted away.
void GameObject::ForEachLiveComponent(bool includeInactive, const std::function<void(Component*)>& fn) {
    for (Component* c : SceneRuntime::_updateOrder)
        if (c && c->IsAlive() && (includeInactive || c->_gameObject->ActiveInHierarchy())) fn(c);
}

std::vector<Component*> GameObject::AllComponents(bool includeInactive) {
    std::vector<Component*> out;
    for (Component* c : SceneRuntime::_updateOrder)
        if (c && c->IsAlive() && (includeInactive || c->_gameObject->ActiveInHierarchy())) out.push_back(c);
    return out;
}

}  // namespace shark
