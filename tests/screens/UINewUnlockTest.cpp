// The new-skin bar: a quarter per won level beyond the third day, shown on the end screen as a step one
// second late and one second long, stored when the step ends (or is cut short), and the claim screen
// instead of the menu once it is full.

#include <gtest/gtest.h>

#include <string>

#include "NewSkinFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UICoinCollection.h"
#include "screens/UIEndGame.h"

using namespace shark;
using shark::screenstest::NewSkinFixture;

namespace {

class NewUnlockBar : public NewSkinFixture {
protected:
    void Open(bool newUnlock = true) {
        Switches({{"new_unlock", newUnlock ? "true" : "false"}});
        LoadScene();
    }
    void EndDay(int mission, bool won) {
        GameOptions::SetMission(mission);
        Judge.Pass = won;
        EndLevel();
    }
    // The plain claim of a won level, its shower, and the switch to what comes next.
    void ClaimAndLeave() {
        Frames(FramesFor(UIEndGame::ClaimDelay));
        ASSERT_TRUE(Tap("UI/MainContainer/End/Claim"));
        Frames(FramesFor(UICoinCollection::PopSeconds + UICoinCollection::FlySeconds +
                         UICoinCollection::FinishDelay) +
               2);
        Frames(SwitchFrames);
    }
    static std::string LabelOf(const std::string& bar) { return TextAt(bar + "/Bar/Track/Label"); }
    static float FillOf(const std::string& bar) {
        return Object(bar + "/Bar/Track/Fill")->GetComponent<Image>()->FillAmount;
    }
};

TEST_F(NewUnlockBar, FourWonDaysBeyondTheThirdFillItAndTheClaimScreenComesInsteadOfTheMenu) {
    Open();
    struct Step {
        int Mission;
        int Before, After;
        const char* Next;
    };
    // Days 4 to 7 (mission index 3 to 6); the bar claims the next screen once it reads 100.
    for (const Step s : {Step{3, 0, 25, "Menu"}, Step{4, 25, 50, "Menu"}, Step{5, 50, 75, "Menu"},
                         Step{6, 75, 100, "NewSkinUnlock"}}) {
        SCOPED_TRACE(s.Mission);
        EndDay(s.Mission, true);
        ASSERT_TRUE(Visible(EndBarPath));
        // The fade-in took about 0.7 s of the one-second pause: still the old value, not yet stored.
        EXPECT_EQ(LabelOf(EndBarPath), std::to_string(s.Before) + "%");
        EXPECT_EQ(GameOptions::NewUnlock(), s.Before);
        Frames(FramesFor(UINewUnlock::StepSeconds + 0.5f));
        EXPECT_EQ(LabelOf(EndBarPath), std::to_string(s.After) + "%");
        EXPECT_FLOAT_EQ(FillOf(EndBarPath), s.After / 100.0f);
        EXPECT_EQ(GameOptions::NewUnlock(), s.After);
        EXPECT_EQ(Store->GetInt("NewUnlock", -1), s.After);
        ClaimAndLeave();
        EXPECT_EQ(Active(), s.Next);
    }
    EXPECT_EQ(ClaimScreen()->CurrentSkin().empty(), false);
}

TEST_F(NewUnlockBar, StepsOnlyAfterAWonDayBeyondTheThird) {
    Open();
    struct Case {
        int Mission;
        bool Won;
        bool BarShown;
        int After;
    };
    for (const Case c : {Case{2, true, false, 40}, Case{3, false, true, 40}, Case{9, false, true, 40},
                         Case{3, true, true, 65}}) {
        SCOPED_TRACE(testing::Message() << "mission " << c.Mission << (c.Won ? " won" : " lost"));
        GameOptions::SetNewUnlock(40);
        EndDay(c.Mission, c.Won);
        EXPECT_EQ(Visible(EndBarPath), c.BarShown);
        Frames(FramesFor(UINewUnlock::StepDelaySeconds + UINewUnlock::StepSeconds));
        EXPECT_EQ(GameOptions::NewUnlock(), c.After);
        if (c.Won) {
            ClaimAndLeave();
        } else {
            ASSERT_TRUE(Tap("UI/MainContainer/End/Skip"));
            Frames(SwitchFrames);
        }
        ASSERT_EQ(Active(), "Menu");
    }
}

TEST_F(NewUnlockBar, AStepCutShortIsStoredBeforeTheFlowDecidesOnTheClaimScreen) {
    Open();
    GameOptions::SetNewUnlock(75);
    EndDay(4, true);
    UIEndGame* end = Object(EndPath)->GetComponent<UIEndGame>();
    ASSERT_TRUE(Bar(EndBarPath)->Stepping());
    // The plain claim at once, with no shower: the screen moves on while the bar still waits.
    end->OnClaim();
    Frames(SwitchFrames * 3);
    EXPECT_EQ(GameOptions::NewUnlock(), 100);
    EXPECT_EQ(Active(), "NewSkinUnlock");
}

TEST_F(NewUnlockBar, TheMenuBarFollowsTheProfileFromTheFourthDayWhileASpecialSkinIsLocked) {
    Open();
    struct Case {
        int Mission;
        std::set<std::string> Owned;
        bool Shown;
    };
    // Ownership only grows, so the cases go from none owned to all.
    for (const Case& c : {Case{2, {}, false}, Case{3, {}, true}, Case{3, {"croco", "dyno"}, true},
                          Case{3, {"croco", "dyno", "fang"}, false}}) {
        SCOPED_TRACE(testing::Message() << "mission " << c.Mission << ", " << c.Owned.size() << " owned");
        GameOptions::SetMission(c.Mission);
        GameOptions::SetNewUnlock(50);
        Own(c.Owned);
        Main::Instance()->OnMenu();
        Frames(SwitchFrames);
        ASSERT_EQ(Active(), "Menu");
        EXPECT_EQ(Visible(MenuBarPath), c.Shown);
        if (!c.Shown) continue;
        EXPECT_EQ(LabelOf(MenuBarPath), "50%");
        GameOptions::SetNewUnlock(75);
        Frames(1);
        EXPECT_EQ(LabelOf(MenuBarPath), "75%");
        EXPECT_FLOAT_EQ(FillOf(MenuBarPath), 0.75f);
    }
}

TEST_F(NewUnlockBar, WithEverySpecialSkinOwnedTheClaimScreenNeverOpens) {
    Own({"croco", "dyno", "fang"});
    Open();
    GameOptions::SetNewUnlock(100);
    EndDay(5, true);
    EXPECT_FALSE(Visible(EndBarPath));
    ClaimAndLeave();
    EXPECT_EQ(Active(), "Menu");
}

TEST_F(NewUnlockBar, OffRemotelyThereIsNoBarAndNoClaimScreen) {
    Open(false);
    GameOptions::SetNewUnlock(100);
    EXPECT_EQ(Object(MenuBarPath), nullptr);
    EndDay(5, true);
    EXPECT_EQ(Object(EndBarPath), nullptr);
    ClaimAndLeave();
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(GameOptions::NewUnlock(), 100);
}

}  // namespace
