#pragma once
// Object, the base of everything that lives in a scene (GameObject, Component, Transform), and Ref<T>,
// the weak reference between them.
//
// Every Object carries a shared life token. Destroying an object (Object::Destroy) clears the token at
// once, so every Ref<T> to it reads as empty from that moment on, although the memory is only released
// at the end of the frame. A Ref never dangles: it stores the pointer next to the token and hands out
// the pointer only while the token says alive. Refs are cheap to copy and may outlive their target.
//
//   Ref<Transform> target;           // empty
//   if (auto* t = target.Get()) ...  // "a missing optional reference is skipped" is one if
//
// Single-threaded: scene objects belong to the main thread.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace shark {

class GameObject;

// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
    bool Alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<ObjectLife>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy was called on this object (or on an object that owns it).
    bool IsAlive() const { return _life->Alive; }
    const std::shared_ptr<const ObjectLife>& Life() const { return _constLife; }

    // Destroys a game object (with its children and components) or a single component at the end of
    // the frame. From the call on, the target reads as destroyed: Refs to it are empty, lookups skip it
    // and it gets no more updates or routine steps; OnDisable and OnDestroy run at the end of the frame.
    // Null, an already destroyed object and a Transform (it goes with its game object) are ignored.
    static void Destroy(Object* target);
    static void Destroy(Object& target) { Destroy(&target); }

    // Keeps the game object's whole hierarchy (from its root) alive when another scene is loaded.
    // A component stands for its game object.
    static void DontDestroyOnLoad(Object* target);

protected:
    // Marks this object (only this one) as destroyed; the scene runtime does the rest.
    void MarkDestroyed() { _life->Alive = false; }

private:
    std::shared_ptr<ObjectLife> _life;
    std::shared_ptr<const ObjectLife> _constLife = _life;
};

// Weak reference to an Object of type T. T may be incomplete where the Ref is only declared.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _ptr = target;
            _life = static_cast<const Object*>(target)->Life();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null once it has been destroyed (or when the Ref was never set).
    T* Get() const { return (_life && _life->Alive) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // Two Refs are equal when they give the same target now (two emptied Refs are equal).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<const ObjectLife> _life;
};

// Ref<Base> to Ref<Derived> when the target is a Derived; empty otherwise.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace shark
