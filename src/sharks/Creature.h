#pragma once
// Creature: a sea creature that counts towards missions each time the player's shark swims into it
// (every entry counts again). Its trigger sphere sits on the same object; the player's shark is the
// Shark with AI off on the object of the other trigger.

#include "platform/scene/Component.h"
#include "sharks/CreatureType.h"

namespace shark {

template <typename T>
class ComponentFields;

class Creature : public Component {
public:
    CreatureType Type = CreatureType::Buterfly;

    static void Describe(ComponentFields<Creature>& f);

    void OnTriggerEnter(SphereTrigger& other) override;

protected:
    void Awake() override;
};

}  // namespace shark
