#pragma once
// A system: the code that works on the world each frame. The group that owns it calls OnCreate once when
// it is added, OnUpdate every time the group updates (unless Enabled is false), and OnDestroy once before
// it goes away. Systems run on the main thread; their work fans out through queries and Jobs, and each
// system's jobs have finished when its OnUpdate returns.

namespace shark {

class SystemGroup;
class World;

class SystemBase {
public:
    virtual ~SystemBase() = default;

    virtual void OnCreate() {}
    virtual void OnUpdate() = 0;
    virtual void OnDestroy() {}

    World& GetWorld() const { return *_world; }
    // The group that updates this system; null for a root group.
    SystemGroup* Group() const { return _group; }

    bool Enabled = true;

protected:
    SystemBase() = default;

private:
    friend class SystemGroup;
    World* _world = nullptr;
    SystemGroup* _group = nullptr;
};

}  // namespace shark
