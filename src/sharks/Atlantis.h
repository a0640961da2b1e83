#pragma once
// Atlantis: the lost city. The first time the player's shark reaches it during a level, it opens the
// "atlantis" mission card, logs the find, sets the profile flag VALUE (the skin shop reads it) and
// switches its trigger off, so it fires once per placement; a regenerated chunk places it again.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace shark {

class SphereTrigger;

class Atlantis : public Component {
public:
    static constexpr const char* VALUE = "FoundAtlantis";

    void OnTriggerEnter(SphereTrigger& other) override;

protected:
    void Awake() override;

private:
    Ref<SphereTrigger> _colider;
};

}  // namespace shark
