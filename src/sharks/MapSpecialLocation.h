#pragma once
// MapSpecialLocation: a named place of the map (the Bermuda Triangle, ...). The first time the player's
// shark reaches it during a level it opens the mission card named by Mission (none when Mission is
// empty) and switches its trigger off.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

template <typename T>
class ComponentFields;
class SphereTrigger;

class MapSpecialLocation : public Component {
public:
    std::string Mission;

    static void Describe(ComponentFields<MapSpecialLocation>& f);

    void OnTriggerEnter(SphereTrigger& other) override;

protected:
    void Awake() override;

private:
    Ref<SphereTrigger> _colider;
};

}  // namespace shark
