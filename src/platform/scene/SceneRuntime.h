#pragma once
// The scene runtime's game-wide state: every live GameObject (owned here), the update order of the
// components, the Start queue, deferred destruction, and the hook-up to the frame phases.
//
// Frame hook-up (Install):
//   Scene phase:      pending Start calls, then Update in creation order, then routine steps.
//   LateUpdate phase: LateUpdate in creation order.
//   EndOfFrame phase: deferred destruction (OnDisable, OnDestroy, memory released), then scene-load
//                     completion (SceneManager); objects a completed load replaces are released there too.
//
// Reset (Statics) releases every object and routine without calling their callbacks and unhooks the
// phases; Install must be called again afterwards.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace shark {

class SceneRuntime {
public:
    // Hooks the runtime into App::Phase. `startScene`: the scene to load on the first frame (before its
    // Start calls); empty for none. An optional start scene whose file does not exist is skipped
    // quietly; a missing required one is logged. Calling Install again replaces the earlier hook-up.
    static void Install(std::string startScene = {}, bool startSceneOptional = false);
    static bool Installed();

    // The phase work; Install adds these to the frame. Tests may call them directly.
    static void RunScene();
    static void RunLateUpdate();
    static void RunEndOfFrame();

    // Runs deferred destruction now; only at a safe point (no component code on the stack).
    static void FlushDestroyed();

    // Scene steps run so far (the counter routines wait on).
    static std::int64_t Step() { return _step; }

    // Live objects (destroyed ones left out) and all objects still in memory.
    static std::size_t ObjectCount();
    static std::size_t ObjectsInMemory() { return _objects.size(); }

    static void Reset();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Object;
    friend class SceneManager;
    friend class TemplateInstantiator;

    static void Unhook();
    static GameObject* Adopt(std::unique_ptr<GameObject> object);
    static void Enlist(Component* component);
    // Activation state of the object and its descendants after a change of active flag or parent.
    static void RefreshActive(GameObject& object);
    static void ApplyActive(GameObject& object, bool parentActive);
    static void EnterActive(Component& c);
    static void LeaveActive(Component& c);
    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& component);
    static bool Eligible(const Component& c);
    static void Compact();

    static inline std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    static inline std::vector<Component*> _updateOrder;               // creation order, no Transforms
    static inline std::vector<Component*> _pendingStart;
    // RunScene's working lists, kept so a steady frame's Start pass reuses their blocks.
    static inline std::vector<Component*> _startBatch;
    static inline std::vector<Component*> _startKeep;
    static inline std::vector<GameObject*> _destroyedObjects;
    static inline std::vector<Component*> _destroyedComponents;
    static inline std::int64_t _step = 0;
    static inline int _iterating = 0;
    static inline bool _needsCompact = false;
    static inline std::string _startScene;
    static inline bool _startScenePending = false;
    static inline bool _startSceneOptional = false;
    static inline bool _installed = false;
    static inline std::vector<std::uint64_t> _handlers;
};

}  // namespace shark
