/*
 * Checks a text label that follows one of three game counters: when it refreshes, when it animates
 * and which event it listens to. MakeLabel builds the label inactive, sets its fields and then
 * activates it; the tests change a counter, raise an event or advance frames, and read the text
 * back. The balance can count up over a second with a shake, while the two level counters jump
 * straight to their new value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "screens/Coins.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensCoinsLabel : public ScreenFixture {
protected:
    // The fields are set while the object is inactive, because enabling the label already picks
    // the counter, shows it and subscribes to its event. LabelText is replaced on each call, so
    // Shown() reads the newest label.
    Coins* MakeLabel(CoinType type, bool noAnimation = false, bool useShort = false) {
        GameObject* o = MakeInactive("Label");
        LabelText = o->AddComponent<Text>();
        Coins* c = o->AddComponent<Coins>();
        c->Type = type;
        c->NoAnimation = noAnimation;
        c->UseShort = useShort;
        o->SetActive(true);
        return c;
    }
    std::string Shown() const { return LabelText->GetText(); }
    static void SetCounter(CoinType type, int value) {
        switch (type) {
            case CoinType::Fishes:
                GameOptions::LevelFishes = value;
                break;
            case CoinType::Coins:
                GameOptions::SetCoins(value);
                break;
            case CoinType::LevelCoins:
                GameOptions::LevelCoins = static_cast<float>(value);
                break;
        }
    }
    // The balance refreshes at the end of a level, the two level counters when a fish is eaten.
    static void RaiseFor(CoinType type) {
        if (type == CoinType::Coins) {
            GameBase::OnLevelEnd().Raise();
        } else {
            GameBase::OnFishEated().Raise();
        }
    }

    Text* LabelText = nullptr;
};

struct FirstDisplayCase {
    const char* Name;
    CoinType Type;
    bool UseShort;
    int Fishes;
    int Balance;
    float LevelCoins;
    std::string Expected;
};

// All three counters are set to different values in each case, so a label that reads the wrong one
// shows a wrong number.
TEST_F(ScreensCoinsLabel, FirstDisplayIsImmediate) {
    const std::vector<FirstDisplayCase> cases = {
        {"fishes", CoinType::Fishes, false, 7, 900, 3.0f, "7"},
        {"balance", CoinType::Coins, false, 7, 1234, 3.0f, "1234"},
        {"balance short", CoinType::Coins, true, 7, 12345, 3.0f, GameOptions::CoinsShortText(12345)},
        // Halves go to the even neighbour.
        {"level coins half down", CoinType::LevelCoins, false, 7, 900, 40.5f, "40"},
        {"level coins half up", CoinType::LevelCoins, false, 7, 900, 41.5f, "42"},
    };
    for (const FirstDisplayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameOptions::LevelFishes = c.Fishes;
        GameOptions::SetCoins(c.Balance);
        GameOptions::LevelCoins = c.LevelCoins;
        Coins* label = MakeLabel(c.Type, false, c.UseShort);
        EXPECT_EQ(Shown(), c.Expected);
        EXPECT_FALSE(label->Busy());
        Frames(2);
        EXPECT_EQ(Shown(), c.Expected);
        EXPECT_FALSE(label->Busy());
        // The frame after Destroy lets the removal finish before the next case builds its label.
        Object::Destroy(label->GetGameObject());
        Frames(1);
    }
}

// The count starts with the event, not with the change of the balance, and the text still reads
// 100 until a frame has passed.
TEST_F(ScreensCoinsLabel, BalanceCountsUpOverOneSecondWithAShake) {
    GameOptions::SetCoins(100);
    Coins* label = MakeLabel(CoinType::Coins);
    auto* rect = label->GetComponent<RectTransform>();
    const glm::vec2 home = rect->AnchoredPosition;
    Frames(1);
    ASSERT_EQ(Shown(), "100");

    GameOptions::SetCoins(250);
    GameBase::OnLevelEnd().Raise();
    EXPECT_TRUE(label->Busy());
    EXPECT_EQ(Shown(), "100");

    int previous = 100;
    bool between = false;
    bool shook = false;
    // Stops one frame short of the full second, so the label must still be busy afterwards; the
    // two frames that follow take it past the end.
    for (int i = 1; i < FramesFor(Coins::CountUpSeconds); ++i) {
        Frames(1);
        const int now = std::stoi(Shown());
        EXPECT_GE(now, previous);
        // Collected over all frames: one intermediate value is enough to show that the text did
        // not jump from 100 to 250.
        between = between || (now > 100 && now < 250);
        previous = now;
        const glm::vec2 offset = rect->AnchoredPosition - home;
        shook = shook || offset != glm::vec2(0.0f);
        // Snapped to whole units.
        EXPECT_EQ(offset.x, std::round(offset.x));
        EXPECT_EQ(offset.y, std::round(offset.y));
    }
    EXPECT_TRUE(between);
    EXPECT_TRUE(shook);
    EXPECT_TRUE(label->Busy()) << "the count lasts the whole second";

    Frames(2);
    EXPECT_EQ(Shown(), "250");
    EXPECT_FALSE(label->Busy());
    // The shake has to end exactly where it began, or the label would drift with every count.
    EXPECT_EQ(rect->AnchoredPosition, home);
}

// A label that shows 0 skips the count, so 500 appears within the event itself, without a frame
// passing.
TEST_F(ScreensCoinsLabel, BalanceShownAsZeroJumpsToTheNewValue) {
    Coins* label = MakeLabel(CoinType::Coins);
    Frames(1);
    ASSERT_EQ(Shown(), "0");
    GameOptions::SetCoins(500);
    GameBase::OnLevelEnd().Raise();
    EXPECT_EQ(Shown(), "500");
    EXPECT_FALSE(label->Busy());
}

// The values include a step of one (35 to 36) and a large jump, so the size of the change makes no
// difference.
TEST_F(ScreensCoinsLabel, LevelLabelsNeverCountUp) {
    for (CoinType type : {CoinType::Fishes, CoinType::LevelCoins}) {
        SCOPED_TRACE(static_cast<int>(type));
        SetCounter(type, 20);
        Coins* label = MakeLabel(type);
        Frames(1);
        ASSERT_EQ(Shown(), "20");
        for (int value : {35, 36, 500}) {
            SetCounter(type, value);
            RaiseFor(type);
            EXPECT_EQ(Shown(), std::to_string(value));
            EXPECT_FALSE(label->Busy());
            Frames(1);
        }
        Object::Destroy(label->GetGameObject());
        Frames(1);
    }
}

TEST_F(ScreensCoinsLabel, LevelCoinsFollowTheCounterEveryFrame) {
    Coins* label = MakeLabel(CoinType::LevelCoins);
    Frames(1);
    // Coins from a spawn point's payout arrive without an eaten fish.
    GameOptions::LevelCoins = 50.0f;
    Frames(1);
    EXPECT_EQ(Shown(), "50");
    // This is the label's own number; the fixture's Shown() above returns the text.
    EXPECT_EQ(label->Shown(), 50);
}

// A change during a count is noted in Latest() but neither redirects the count nor starts another.
// The label finishes at 200 and stays there until the next event, which starts the count from 200
// to 300.
TEST_F(ScreensCoinsLabel, ChangeDuringACountUpWaitsForTheNextUpdate) {
    GameOptions::SetCoins(100);
    Coins* label = MakeLabel(CoinType::Coins);
    Frames(1);
    GameOptions::SetCoins(200);
    GameBase::OnLevelEnd().Raise();
    Frames(10);
    GameOptions::SetCoins(300);
    GameBase::OnLevelEnd().Raise();
    EXPECT_EQ(label->Latest(), 300);
    Frames(FramesFor(Coins::CountUpSeconds));
    EXPECT_EQ(Shown(), "200");
    EXPECT_FALSE(label->Busy());

    GameBase::OnLevelEnd().Raise();
    EXPECT_TRUE(label->Busy());
    // This count starts from its first frame, so one extra frame takes it past the end; the
    // earlier wait already had 10 frames behind it.
    Frames(FramesFor(Coins::CountUpSeconds) + 1);
    EXPECT_EQ(Shown(), "300");
}

TEST_F(ScreensCoinsLabel, NoAnimationShowsEveryChangeAtOnce) {
    GameOptions::SetCoins(100);
    Coins* label = MakeLabel(CoinType::Coins, true);
    Frames(1);
    GameOptions::SetCoins(180);
    Frames(1);  // no notification: the label reads the balance every frame
    EXPECT_EQ(Shown(), "180");
    EXPECT_FALSE(label->Busy());
}

// Being disabled removes the subscription, so the change to 4 is missed. Enabling subscribes again
// and refreshes at once, without waiting for an event.
TEST_F(ScreensCoinsLabel, ListensOnlyWhileEnabled) {
    GameOptions::LevelFishes = 3;
    Coins* label = MakeLabel(CoinType::Fishes);
    Frames(1);
    EXPECT_EQ(GameBase::OnFishEated().Count(), 1u);
    EXPECT_EQ(GameBase::OnLevelEnd().Count(), 0u);

    label->SetEnabled(false);
    EXPECT_EQ(GameBase::OnFishEated().Count(), 0u);
    GameOptions::LevelFishes = 4;
    GameBase::OnFishEated().Raise();
    EXPECT_EQ(Shown(), "3");

    label->SetEnabled(true);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(GameBase::OnFishEated().Count(), 1u);

    Object::Destroy(label->GetGameObject());
    Frames(1);
    EXPECT_EQ(GameBase::OnFishEated().Count(), 0u);
}

// The value 7 matches no CoinType. The counters are set to nonzero values so that the 0 cannot
// have come from one of them.
TEST_F(ScreensCoinsLabel, UnknownTypeShowsZeroAndListensToNothing) {
    GameOptions::LevelFishes = 3;
    GameOptions::SetCoins(40);
    Coins* label = MakeLabel(static_cast<CoinType>(7));
    Frames(1);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(GameBase::OnFishEated().Count(), 0u);
    EXPECT_EQ(GameBase::OnLevelEnd().Count(), 0u);
    EXPECT_FALSE(label->Busy());
}

// Type 1 in the data selects the balance, which the single OnLevelEnd listener confirms. The text
// is right before any frame has run, so the fields must be loaded before the label is enabled.
TEST_F(ScreensCoinsLabel, LoadsFromSceneData) {
    GameOptions::SetCoins(12345);
    const auto t = Template::Parse(R"({
        "name": "Balance",
        "components": [
            { "type": "RectTransform" },
            { "type": "Text" },
            { "type": "Coins", "Type": 1, "UseShort": true }
        ]
    })",
                                   "Balance.json");
    ASSERT_TRUE(t) << t.Error;
    GameObject* o = Instantiate(*t.Value, &CanvasObject->GetTransform());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Text>()->GetText(), GameOptions::CoinsShortText(12345));
    EXPECT_EQ(GameBase::OnLevelEnd().Count(), 1u);
}

}  // namespace
