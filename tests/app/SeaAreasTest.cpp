// The set-up's answer to the HUD's sea-area seam: the name and the event are GameSea's own.

#include <gtest/gtest.h>

#include "app/SeaAreas.h"
#include "world/GameSea.h"

namespace shark {
namespace {

TEST(SeaAreas, TheLinkAnswersWithTheAreaEnteredLastAndItsEvent) {
    ASSERT_EQ(SeaAreasLink::Get(), nullptr);
    SeaAreas::Install();
    ISeaAreas* seas = SeaAreasLink::Get();
    ASSERT_NE(seas, nullptr);
    EXPECT_EQ(seas->CurrentArea(), "") << "before the shark has entered any";

    int greetings = 0;
    seas->OnNewArea().Add([&] { ++greetings; });
    GameSea::AreaName = "Red Sea";
    GameSea::OnNewArea.Raise();
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(seas->CurrentArea(), "Red Sea");
}

}  // namespace
}  // namespace shark
