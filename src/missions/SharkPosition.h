#pragma once
// Where the player's shark swims, for the "radius" mission variable. The shark installs itself with
// GameMissions::UseSharkPosition; without one, the shark counts as sitting at the world origin.

#include <glm/vec3.hpp>

namespace shark {

class ISharkPosition {
public:
    virtual ~ISharkPosition() = default;
    virtual glm::vec3 SharkPosition() const = 0;
};

}  // namespace shark
