/*
 * Runs the scene through the frame: Start, Update and routines in the Scene phase, then
 * LateUpdate, then deferred destruction and due scene loads at the end of the frame. Objects own
 * their components, while the update and start lists hold plain pointers to them, so a dying
 * component is taken out of those lists before its memory goes. Destroying only marks and queues;
 * FlushDestroyed later runs the callbacks and frees. Passes walk the lists by index, and removed
 * entries become null until no pass is running and Compact can close the gaps.
 */
#include "platform/scene/SceneRuntime.h"

#include <algorithm>
#include <unordered_set>

#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneManager.h"

namespace shark {

namespace {
Statics::Registrar reg("SceneRuntime", &SceneRuntime::Reset);

// Keeps compaction away while a pass walks the lists by index.
struct IterationGuard {
    // A count rather than a flag, so a nested guard ending does not release the outer one.
    explicit IterationGuard(int& n) : _n(n) { ++_n; }
    ~IterationGuard() { --_n; }
    int& _n;
};

void SubtreePreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) SubtreePreOrder(child->GetGameObject(), out);
}
}  // namespace

// Handlers are matched to phases by position, so this array must keep the order in which Install
// adds them.
void SceneRuntime::Unhook() {
    static constexpr FramePhase phases[] = {FramePhase::Scene, FramePhase::LateUpdate,
                                            FramePhase::EndOfFrame};
    for (std::size_t i = 0; i < _handlers.size() && i < 3; ++i) App::Phase(phases[i]).Remove(_handlers[i]);
    _handlers.clear();
}

void SceneRuntime::Install(std::string startScene, bool startSceneOptional) {
    // Dropping earlier handlers first means a repeated Install does not run the phases twice per
    // frame.
    Unhook();
    _handlers.push_back(App::Phase(FramePhase::Scene).Add([] { RunScene(); }));
    _handlers.push_back(App::Phase(FramePhase::LateUpdate).Add([] { RunLateUpdate(); }));
    _handlers.push_back(App::Phase(FramePhase::EndOfFrame).Add([] { RunEndOfFrame(); }));
    _startScene = std::move(startScene);
    _startScenePending = !_startScene.empty();
    _startSceneOptional = startSceneOptional;
    _installed = true;
}

bool SceneRuntime::Installed() {
    return _installed;
}

bool SceneRuntime::Eligible(const Component& c) {
    return c.IsAlive() && c._enabled && c._gameObject->ActiveInHierarchy();
}

void SceneRuntime::RunScene() {
    // Advanced before anything runs: a routine that waits for the next frame during step 5 gets
    // resume step 6, so RunStep below passes over it until the next Scene phase.
    ++_step;
    if (_startScenePending) {
        _startScenePending = false;
        // An optional start scene that does not exist is skipped quietly; a required one that is
        // missing, or an existing one that fails to load, ends the run.
        if ((!_startSceneOptional || SceneManager::SceneExists(_startScene)) &&
            !SceneManager::LoadScene(_startScene)) {
            // The loader has logged why; a run with nothing to show ends here.
            Log::Error(
                Str("[platform] scene: the start scene \"", _startScene, "\" cannot be loaded; stopping"));
            Application::Quit(App::ExitSceneUnloadable);
        }
    }
    {
        IterationGuard guard(_iterating);
        // Start: the components waiting when the phase began; the others wait for their frame.
        // Components of inactive objects wait here frame after frame, so the lists are members that
        // keep their blocks: a steady frame allocates nothing.
        std::vector<Component*>& pending = _startBatch;
        std::vector<Component*>& keep = _startKeep;
        pending.clear();
        keep.clear();
        // Leaves the member list empty, so components enlisted by Start calls collect there
        // instead of growing the batch being walked.
        pending.swap(_pendingStart);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Component* c = pending[i];
            if (!c || !c->IsAlive() || c->_started) continue;
            if (!Eligible(*c)) {
                keep.push_back(c);
                continue;
            }
            c->_started = true;
            c->Start();
        }
        // Components that turned up during the Start calls go after the ones still waiting.
        keep.insert(keep.end(), _pendingStart.begin(), _pendingStart.end());
        // With A and B still waiting and C added during a Start call, the list becomes A, B, C.
        _pendingStart.swap(keep);
        keep.clear();
        pending.clear();

        // The count is fixed up front, so components added by Update calls are left out of this
        // pass; indexing stays valid when they make the vector reallocate.
        const std::size_t count = _updateOrder.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _updateOrder[i];
            if (c && c->_started && Eligible(*c)) c->Update();
        }
    }
    Routines::RunStep();
    // Must come after the guard's scope has closed, since Compact does nothing while a pass is
    // counted.
    Compact();
}

void SceneRuntime::RunLateUpdate() {
    {
        IterationGuard guard(_iterating);
        const std::size_t count = _updateOrder.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = _updateOrder[i];
            if (c && c->_started && Eligible(*c)) c->LateUpdate();
        }
    }
    Compact();
}

void SceneRuntime::RunEndOfFrame() {
    FlushDestroyed();
    // A completed load has just marked the old scene's objects, so a second flush frees them in
    // this same frame.
    if (SceneManager::CompletePending()) FlushDestroyed();
}

GameObject* SceneRuntime::Adopt(std::unique_ptr<GameObject> object) {
    _objects.push_back(std::move(object));
    return _objects.back().get();
}

// Runs whatever the active state; a component on an inactive object simply stays in the start list
// until it becomes eligible.
void SceneRuntime::Enlist(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    c->_inUpdateList = true;
    _updateOrder.push_back(c);
    _pendingStart.push_back(c);
}

void SceneRuntime::EnterActive(Component& c) {
    if (!c.IsAlive()) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that switches its object off and on again does not run
        // twice. A disabled component still gets Awake, but no OnEnable.
        c._awoken = true;
        c.Awake();
    }
    // Awake may have switched things off again.
    if (c.IsAlive() && c._enabled && !c._on && c._gameObject->ActiveInHierarchy()) {
        c._on = true;
        c.OnEnable();
    }
}

// Liveness is not checked, because the flush calls this for components already marked destroyed.
// The _on flag pairs OnDisable with an earlier OnEnable.
void SceneRuntime::LeaveActive(Component& c) {
    if (c._on) {
        c._on = false;
        c.OnDisable();
    }
}

// A root counts as having an active parent. Needed after a change to the parent link or the
// object's own active flag, as the hierarchy state is stored, not computed on reading.
void SceneRuntime::RefreshActive(GameObject& object) {
    const GameObject* parent = object.Parent();
    ApplyActive(object, parent ? parent->_activeInHierarchy : true);
}

void SceneRuntime::ApplyActive(GameObject& o, bool parentActive) {
    const bool now = parentActive && o._activeSelf && !o._building;
    // Children derive their state from this one, so no change here means none below and the walk
    // can stop.
    if (now == o._activeInHierarchy) return;
    o._activeInHierarchy = now;
    if (now) {
        // Callbacks may add components, so the size is read again on each turn. One already
        // entered by Attach is met again here, and its flags make the second EnterActive do
        // nothing.
        for (std::size_t i = 0; i < o._components.size(); ++i) {
            if (!o._activeInHierarchy) break;  // a callback switched the object off again
            EnterActive(*o._components[i]);
        }
    } else {
        // Routines belong to the active object: deactivation ends them.
        for (std::size_t i = 0; i < o._components.size(); ++i) {
            Routines::StopOwnedBy(*o._components[i]);
            LeaveActive(*o._components[i]);
        }
    }
    // Children as they stand now (callbacks may have re-parented some).
    const std::vector<Transform*> children = o._transform->Children();
    for (Transform* child : children) {
        GameObject& g = child->GetGameObject();
        // Passes the current state rather than the one computed above, since a callback may have
        // flipped it meanwhile.
        if (g.Parent() == &o) ApplyActive(g, o._activeInHierarchy);
    }
}

// Marks the whole subtree at once but queues only its top; the flush walks the subtree again. No
// OnDisable or OnDestroy runs here and the objects stay allocated.
void SceneRuntime::DestroyObject(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> subtree;
    SubtreePreOrder(object, subtree);
    for (GameObject* o : subtree) {
        o->MarkDestroyed();
        for (auto& c : o->_components) {
            c->MarkDestroyed();
            Routines::StopOwnedBy(*c);
        }
    }
    _destroyedObjects.push_back(&object);
}

void SceneRuntime::DestroyComponent(Component& component) {
    if (!component.IsAlive()) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Warning(Str("[platform] scene: a Transform goes with its object; destroy \"",
                         component.GetGameObject().Name(), "\" instead"));
        return;
    }
    component.MarkDestroyed();
    Routines::StopOwnedBy(component);
    _destroyedComponents.push_back(&component);
}

void SceneRuntime::FlushDestroyed() {
    // OnDisable/OnDestroy may destroy more; keep going until nothing is left (bounded against loops).
    for (int round = 0; round < 64 && (!_destroyedObjects.empty() || !_destroyedComponents.empty());
         ++round) {
        std::vector<GameObject*> roots;
        // Swapping empties the queue, so destruction requested by callbacks lands in the next
        // round. What remains after 64 rounds stays queued for the next flush.
        roots.swap(_destroyedObjects);
        std::vector<Component*> components;
        components.swap(_destroyedComponents);

        // Every dying object once, even when a child and its parent were both destroyed.
        std::vector<GameObject*> dying;
        std::unordered_set<const GameObject*> dyingSet;
        for (GameObject* root : roots) {
            if (dyingSet.contains(root)) continue;
            std::vector<GameObject*> subtree;
            SubtreePreOrder(*root, subtree);
            // If child C was destroyed before its parent P, C is added first and P's subtree then
            // adds only P.
            for (GameObject* o : subtree)
                if (dyingSet.insert(o).second) dying.push_back(o);
        }
        std::vector<Component*> dyingComponents;
        // Components of dying objects are handled with their object; keeping them here too would
        // call OnDestroy twice.
        for (Component* c : components)
            if (!dyingSet.contains(c->_gameObject)) dyingComponents.push_back(c);

        {
            IterationGuard guard(_iterating);
            // OnDisable goes through the whole batch before the first OnDestroy, while the batch's
            // memory is still intact. Components that were never awoken get no OnDestroy.
            for (GameObject* o : dying)
                for (std::size_t i = 0; i < o->_components.size(); ++i) LeaveActive(*o->_components[i]);
            for (Component* c : dyingComponents) LeaveActive(*c);
            for (GameObject* o : dying)
                for (std::size_t i = 0; i < o->_components.size(); ++i)
                    if (o->_components[i]->_awoken) o->_components[i]->OnDestroy();
            for (Component* c : dyingComponents)
                if (c->_awoken) c->OnDestroy();
        }

        // Out of the update lists first, then the memory: components, then the objects (the topmost
        // dying objects detached from their live parents).
        std::unordered_set<const Component*> gone(dyingComponents.begin(), dyingComponents.end());
        for (GameObject* o : dying)
            for (auto& c : o->_components) gone.insert(c.get());
        auto isGone = [&gone](Component* c) { return c && gone.contains(c); };
        // Nulling instead of erasing keeps the indices of a running pass valid.
        std::replace_if(_updateOrder.begin(), _updateOrder.end(), isGone, nullptr);
        std::replace_if(_pendingStart.begin(), _pendingStart.end(), isGone, nullptr);
        _needsCompact = true;

        for (Component* c : dyingComponents) {
            auto& list = c->_gameObject->_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Only a live parent's child list needs editing. If A dies with its child B, A leaves its
        // parent's list, while B's link goes with A.
        for (GameObject* o : dying) {
            Transform& t = o->GetTransform();
            if (t._parent && !dyingSet.contains(&t._parent->GetGameObject()))
                std::erase(t._parent->_children, &t);
        }
        std::erase_if(_objects,
                      [&](const std::unique_ptr<GameObject>& p) { return dyingSet.contains(p.get()); });
    }
    Compact();
}

void SceneRuntime::Compact() {
    // While a pass is running the request stays set, and a later call carries it out.
    if (_iterating > 0 || !_needsCompact) return;
    std::erase(_updateOrder, nullptr);
    std::erase(_pendingStart, nullptr);
    _needsCompact = false;
}

std::size_t SceneRuntime::ObjectCount() {
    std::size_t n = 0;
    for (const auto& o : _objects)
        if (o->IsAlive()) ++n;
    return n;
}

void SceneRuntime::Reset() {
    // Routine frames go first, so destructors of their locals run while the scene objects still
    // exist.
    Routines::Reset();
    SceneManager::Reset();
    // Torn down silently: other static classes may already be back at their start state.
    auto objects = std::move(_objects);
    _objects.clear();
    // Marking everything before freeing anything makes Refs read empty in any destructor that
    // follows. OnDisable and OnDestroy are not called.
    for (auto& o : objects) {
        o->MarkDestroyed();
        for (auto& c : o->_components) c->MarkDestroyed();
    }
    objects.clear();
    _updateOrder.clear();
    _pendingStart.clear();
    _startBatch.clear();
    _startKeep.clear();
    _destroyedObjects.clear();
    _destroyedComponents.clear();
    _step = 0;
    _iterating = 0;
    _needsCompact = false;
    _startScene.clear();
    _startScenePending = false;
    _startSceneOptional = false;
    _installed = false;
    Unhook();
}

// Object's scene operations live here, next to the state they change.
void Object::Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        SceneRuntime::DestroyObject(*o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        SceneRuntime::DestroyComponent(*c);
    }
}

void Object::DontDestroyOnLoad(Object* target) {
    if (!target || !target->IsAlive()) return;
    GameObject* o = dynamic_cast<GameObject*>(target);
    if (!o)
        if (auto* c = dynamic_cast<Component*>(target)) o = &c->GetGameObject();
    if (!o) return;
    // The flag goes on the current root, where KeptAcrossLoads looks for it; an object later moved
    // under another root follows that root's flag.
    o->GetTransform().Root().GetGameObject()._keepOnLoad = true;
}

}  // namespace shark
