#pragma once
// What the landmarks share: who may find them and how a found place opens its mission card.

#include <string>

namespace shark {

class SphereTrigger;

namespace special_place {

// Where the card of a found place sits and how long it stays open.
inline constexpr float CardX = 0.0f;
inline constexpr float CardY = -500.0f;
inline constexpr float CardAutoMinimiseSeconds = 3.0f;

// The player's shark (not a hunter) entered, during a level.
bool PlayerArrived(const SphereTrigger& other);
void OpenMissionCard(const std::string& mission);

}  // namespace special_place
}  // namespace shark
