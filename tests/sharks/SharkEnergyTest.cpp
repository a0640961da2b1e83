// The shark's energy: each operation's effect on a value worked out by hand, and that it reads and loads
// as the plain number the game has always used.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sharks/SharkEnergy.h"

namespace shark {
namespace {

// Apply is a plain function pointer, so the lambdas in the table can't capture anything; amounts
// are written inside them.
struct EnergyCase {
    const char* What;
    float Start;
    void (*Apply)(SharkEnergy&);
    float Expected;
};

// CapAt and ClampTo differ only below zero: from -4, the cap leaves -4 while the clamp gives 0.
// Drain, Bite and Gain apply no limit themselves, so a caller that needs one has to cap or clamp
// afterwards.
TEST(SharkEnergy, EachOperationDoesWhatItsNameSays) {
    const EnergyCase cases[] = {
        {"a drain may take it below zero", 3.0f, [](SharkEnergy& e) { e.Drain(5.0f); }, -2.0f},
        {"a bite may take it below zero", 5.0f, [](SharkEnergy& e) { e.Bite(10.0f); }, -5.0f},
        {"a gain is not clamped on its own", 95.0f, [](SharkEnergy& e) { e.Gain(10.0f); }, 105.0f},
        {"the cap lowers a value above the most", 105.0f, [](SharkEnergy& e) { e.CapAt(100.0f); }, 100.0f},
        {"the cap leaves a negative value", -4.0f, [](SharkEnergy& e) { e.CapAt(100.0f); }, -4.0f},
        {"the clamp lifts a negative value to zero", -4.0f, [](SharkEnergy& e) { e.ClampTo(100.0f); }, 0.0f},
        {"the clamp lowers a value above the most", 130.0f, [](SharkEnergy& e) { e.ClampTo(80.0f); }, 80.0f},
        {"the clamp leaves a value inside", 42.0f, [](SharkEnergy& e) { e.ClampTo(80.0f); }, 42.0f},
        {"a refill sets the most", 1.0f, [](SharkEnergy& e) { e.Refill(140.0f); }, 140.0f},
    };
    for (const EnergyCase& c : cases) {
        // A fresh energy for each row, so no result carries over into the next.
        SharkEnergy e = c.Start;
        c.Apply(e);
        EXPECT_EQ(static_cast<float>(e), c.Expected) << c.What;
    }
}

// 12.5 and 7.25 are exact in binary, so they pass between JSON's double and the float unchanged
// and can be compared for equality.
TEST(SharkEnergy, StartsFullAndLoadsAndWritesAsANumber) {
    EXPECT_EQ(static_cast<float>(SharkEnergy{}), 100.0f);
    EXPECT_EQ(static_cast<float>(nlohmann::json(12.5).get<SharkEnergy>()), 12.5f);
    EXPECT_EQ(nlohmann::json(SharkEnergy(7.25f)), nlohmann::json(7.25f));
}

}  // namespace
}  // namespace shark
