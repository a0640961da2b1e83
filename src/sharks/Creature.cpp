/*
 * Turns the player's shark entering a creature's trigger into one more on the mission counter for
 * that kind of creature. Type is mapped to the counter's name at the moment of contact, so a
 * changed Type takes effect at the next entry.
 */
#include "sharks/Creature.h"

#include "missions/GameMissions.h"
#include "platform/fx/TailAnimator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Shark.h"
#include "core/TailSetup.h"

namespace shark {

SHARK_REGISTER_COMPONENT(Creature, "Creature")

const char* CreatureCounterName(CreatureType type) {
    switch (type) {
        case CreatureType::Buterfly:
            return "buterfly";
        case CreatureType::Manta:
            return "manta";
        case CreatureType::Orca:
            return "orca";
        case CreatureType::Stingray:
            return "stingray";
        case CreatureType::Turtle:
            return "turtle";
        case CreatureType::Whale:
            return "whale";
        case CreatureType::Jelly:
            return "jelly";
    }
    return "";
}

void Creature::Describe(ComponentFields<Creature>& f) {
    f.Add("Type", &Creature::Type);
}

void Creature::Awake() {
    // A sphere trigger is a trigger by nature; only the tail needs its set-up.
    SetUpTailAnimator(GetComponentInChildren<TailAnimator>(true), true);
}

void Creature::OnTriggerEnter(SphereTrigger& other) {
    if (!Shark::PlayerOn(other.GetGameObject())) return;
    const char* counter = CreatureCounterName(Type);
    // The name is empty for a Type outside the enum, and then nothing is counted. A new kind
    // therefore needs its own case in CreatureCounterName.
    if (*counter) GameMissions::IncValue(counter, 1);
}

}  // namespace shark
