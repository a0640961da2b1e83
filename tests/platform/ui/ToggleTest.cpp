/*
 * Checks toggles alone and in a ToggleGroup, using real taps and direct calls. SetUp builds three
 * toggles in a row and records each value change as text such as "2+", so a test can check the
 * final states as well as the order of notifications. The toggles start outside the group; a test
 * sets up its start state first and then calls JoinAll, which lets one frame run so that the group
 * can apply its rule.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace shark;
using shark::uitest::UiFixture;

namespace {
class UiToggles : public UiFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates CanvasObject, which the group is added to.
        UiFixture::SetUp();
        Group = CanvasObject->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Centres at x = -200, 0 and 200 with a width of 100 keep the toggles apart, so a tap
            // hits just one.
            Image* img = MakeImage("T" + std::to_string(i), {-200.0f + 200.0f * i, 0.0f}, {100.0f, 100.0f});
            Toggle* t = img->GetGameObject().AddComponent<Toggle>();
            Image* mark = MakeImage("Check", {}, {20.0f, 20.0f}, &img->GetGameObject());
            // The mark covers the toggle's centre, exactly where Over aims, so it must not catch
            // the touch itself.
            mark->RaycastTarget = false;
            t->Checkmark = mark;
            t->OnValueChanged.Add(
                [this, i](bool on) { Changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            Items.push_back(t);
        }
    }
    // Joins every toggle and lets the frame end, when the group settles.
    void JoinAll() {
        for (Toggle* t : Items) t->SetGroup(Group);
        Frames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (const Toggle* t : Items) s.push_back(t->IsOn);
        return s;
    }
    ToggleGroup* Group = nullptr;
    std::vector<Toggle*> Items;
    std::vector<std::string> Changes;
};
using Strings = std::vector<std::string>;
using Bools = std::vector<bool>;
}  // namespace

TEST_F(UiToggles, AGroupKeepsExactlyOneOn) {
    JoinAll();  // all off at first: the rule turns the first one on, once
    EXPECT_EQ(States(), (Bools{true, false, false}));
    EXPECT_EQ(Changes, (Strings{"0+"}));
    Changes.clear();

    Tap(Over(*Items[2]->GetComponent<RectTransform>()));
    EXPECT_EQ(States(), (Bools{false, false, true}));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(Changes, (Strings{"0-", "2+"}));
    EXPECT_TRUE(Items[2]->Checkmark->Enabled());
    EXPECT_FALSE(Items[0]->Checkmark->Enabled());

    // Tapping the one that is on changes nothing.
    Changes.clear();
    Tap(Over(*Items[2]->GetComponent<RectTransform>()));
    // Code cannot switch off the last one either: the call is refused without a notification.
    Items[2]->SetIsOn(false);
    EXPECT_EQ(States(), (Bools{false, false, true}));
    EXPECT_TRUE(Changes.empty());

    // Code that turns one on gets the same rule.
    Items[1]->SetIsOn(true);
    EXPECT_EQ(States(), (Bools{false, true, false}));
    EXPECT_EQ(Changes, (Strings{"2-", "1+"}));
}

TEST_F(UiToggles, AllowingSwitchOffLetsTheLastOneGoOff) {
    // Set before joining, since otherwise the first frame would turn toggle 0 on.
    Group->AllowSwitchOff = true;
    JoinAll();
    EXPECT_EQ(States(), (Bools{false, false, false}));
    Tap(Over(*Items[1]->GetComponent<RectTransform>()));
    Tap(Over(*Items[1]->GetComponent<RectTransform>()));
    EXPECT_EQ(States(), (Bools{false, false, false}));
    EXPECT_EQ(Changes, (Strings{"1+", "1-"}));
}

TEST_F(UiToggles, TheLastToggleToJoinOnWinsAndLeavingHandsOver) {
    // Setting the states silently keeps Changes empty, so the "1-" below can only come from
    // joining the group.
    Items[1]->SetIsOnWithoutNotify(true);
    Items[2]->SetIsOnWithoutNotify(true);
    JoinAll();
    EXPECT_EQ(States(), (Bools{false, false, true}));
    EXPECT_EQ(Changes, (Strings{"1-"}));
    // The toggle that is on goes away: another member takes over, so one stays on.
    Items[2]->GetGameObject().SetActive(false);
    // The handover is checked after a frame, when the group has settled.
    Frames(1);
    ASSERT_EQ(Group->ActiveToggles().size(), 1u);
    EXPECT_NE(Group->ActiveToggles()[0], Items[2]);
}

TEST_F(UiToggles, ALockedToggleIgnoresTaps) {
    JoinAll();
    Items[2]->SetInteractable(false);
    Tap(Over(*Items[2]->GetComponent<RectTransform>()));
    EXPECT_EQ(States(), (Bools{true, false, false}));
}

TEST_F(UiToggles, WithoutAGroupATapFlipsIt) {
    Tap(Over(*Items[0]->GetComponent<RectTransform>()));
    Tap(Over(*Items[1]->GetComponent<RectTransform>()));
    EXPECT_EQ(States(), (Bools{true, true, false}));
    Tap(Over(*Items[0]->GetComponent<RectTransform>()));
    EXPECT_EQ(States(), (Bools{false, true, false}));
}
