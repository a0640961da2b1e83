#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "app/DevCommands.h"
#include "platform/Log.h"
#include "platform/console/Console.h"

using namespace shark;
using shark::sharkstest::PlayerFixture;

namespace {

class DevCommandsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        GameBase::Pause = true;
    }
};

TEST_F(DevCommandsTest, ConsoleCommandsShowAndChangeTheGame) {
    DevCommands::Install();
    Frames(1);
    struct Case {
        const char* Line;
        const char* Answer;
    };
    const Case cases[] = {
        {"level", "[console] level 1"},
        {"level 10", "[console] the next level is 10"},
        {"level", "[console] level 10 (boss)"},
        {"level 0", "[console] level: \"0\" is not a level number (1 or more)"},
        {"level ten", "[console] level: \"ten\" is not a level number (1 or more)"},
        {"stats", "[console] frame "},
        {"stats", " fish eaten 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Console::Execute(c.Line)) << c.Line;
        EXPECT_TRUE(log.Contains(c.Answer)) << c.Line;
    }
    EXPECT_EQ(GameOptions::Mission(), 9);
    Player->Health = 3.0f;
    EXPECT_TRUE(Console::Execute("energy"));
    EXPECT_EQ(Player->Health, Player->HealthMax);
}

}  // namespace
