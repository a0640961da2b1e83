/*
 * Owns its systems and passes create, update and destroy calls on to them; the destructor and
 * OnDestroy share DestroyAll, which finds an empty list the second time.
 */
#include "platform/ecs/SystemGroup.h"

#include <cassert>

namespace shark {

SystemGroup::SystemGroup(World& world) {
    _world = &world;
}

SystemGroup::~SystemGroup() {
    DestroyAll();
}

void SystemGroup::Attach(std::unique_ptr<SystemBase> system) {
    assert(_world && "add the group to its parent before adding systems to it");
    assert(!_updating && "systems are added between updates");
    system->_world = _world;
    system->_group = this;
    SystemBase& ref = *system;
    // The list owns the system before OnCreate runs, so OnCreate can already find it through
    // GetSystem.
    _systems.push_back(std::move(system));
    ref.OnCreate();
}

void SystemGroup::OnUpdate() {
    _updating = true;
    for (const auto& s : _systems) {
        if (s->Enabled) s->OnUpdate();
    }
    _updating = false;
}

void SystemGroup::OnDestroy() {
    DestroyAll();
}

void SystemGroup::DestroyAll() {
    while (!_systems.empty()) {
        _systems.back()->OnDestroy();
        _systems.pop_back();
    }
}

}  // namespace shark
