#pragma once
// Systems updated in a fixed order: the order they were added in. A group is itself a system, so groups
// nest (the simulation group holds the fish systems, then the sprite group, then the end-of-simulation
// command buffer). Destroying a group destroys its systems in reverse order.

#include <memory>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/Notification.h"
#include "platform/ecs/System.h"

namespace shark {

class SystemGroup : public SystemBase {
public:
    // A group added to another group gets its world from its parent.
    SystemGroup() = default;
    // A root group.
    explicit SystemGroup(World& world);
    ~SystemGroup() override;
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    // Constructs the system, appends it and calls its OnCreate.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        Attach(std::move(system));
        return ref;
    }

    // The first system of type T in this group or its nested groups, or null.
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : _systems) {
            if (auto* match = dynamic_cast<T*>(s.get())) return match;
            if (auto* group = dynamic_cast<SystemGroup*>(s.get())) {
                if (T* nested = group->GetSystem<T>()) return nested;
            }
        }
        return nullptr;
    }

    // The outermost group this group belongs to (itself for a root group).
    SystemGroup& Root() {
        SystemGroup* g = this;
        while (g->Group()) g = g->Group();
        return *g;
    }

    void OnUpdate() override;
    void OnDestroy() override;
    // Runs OnUpdate for the root group.
    void Update() { OnUpdate(); }
    // OnDestroy of every system, last added first; the group is empty afterwards.
    void DestroyAll();

    std::size_t SystemCount() const { return _systems.size(); }

    // Updates this group in the given phase of every frame for as long as the subscription lives; the
    // fish world's root group runs in the simulation phase.
    Subscription<> UpdateEachFrame(FramePhase phase = FramePhase::Simulation) {
        return Subscription<>(App::Phase(phase), [this] { Update(); });
    }

private:
    void Attach(std::unique_ptr<SystemBase> system);

    std::vector<std::unique_ptr<SystemBase>> _systems;
    bool _updating = false;
};

}  // namespace shark
