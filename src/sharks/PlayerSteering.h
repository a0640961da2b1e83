#pragma once
// PlayerSteering: how the player's shark turns and swims. The stick (pushed past half way counts as
// steering) builds a boost of up to boostPower × boostSpeedMax, which decays when let go; the heading
// follows the stick and the body turns after it at the skin's AngleMove; eating slows the shark a
// little for a moment (the eat boost climbs back to 1 over a second). A boss fight keeps the shark
// inside the arena; elsewhere the land pull, when the globe reports one, draws it back to sea.
//
// The scene's steering fields (Speed, boostSpeed, boostSpeedMax, boostPower, boostPowerMax,
// normalizeDirection, newDirection, newAngle, posMin, posMax) stay on PlayerTargetBehaviour, where the
// scene files and the screens find them; this part holds the rest of the steering state.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace shark {

class PlayerTargetBehaviour;
class SharkDirection;

class PlayerSteering {
public:
    // Whether the stick is pushed far enough to count as steering.
    static bool Steering(const glm::vec2& stick);

    // One frame of boost: speeds up while steering, slows when not; the eat boost recovers.
    void Boost(PlayerTargetBehaviour& shark, bool steering, float dt);
    // One frame of turning and swimming at `speedMod` (the growth's speed bonus); `direction` is the
    // skin's direction marker, or null.
    void Swim(PlayerTargetBehaviour& shark, const glm::vec2& stick, float speedMod, SharkDirection* direction,
              float dt);

    // Each fish eaten slows the shark a little; a swallowed shark or a bite slows it at least this much.
    void FishEaten() { _fishEatBoost -= 0.008f; }
    void SharkEaten();
    void Bitten();

    // The skin's turning speed.
    void SetAngleMove(float angleMove) { _angleMove = angleMove; }
    // Off the land pull (a new level), and what the globe last reported.
    void ClearLandPull() { _mapCorrect = false; }
    void SetLandPull(bool active, const glm::vec3& target);

    float FishEatBoost() const { return _fishEatBoost; }
    float AngleMove() const { return _angleMove; }
    bool MapCorrect() const { return _mapCorrect; }
    const glm::vec3& MapCorrection() const { return _mapCorrection; }

private:
    float _fishEatBoost = 1.0f;
    float _angleMove = 8.0f;
    glm::vec3 _mapCorrection{0.0f};
    bool _mapCorrect = false;
};

}  // namespace shark
