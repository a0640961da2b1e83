// Landmarks and scene helpers: Atlantis and the special locations, the submarine, the billboard, the
// mask sizer and the transform reader.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SharksFixture.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/MissionPanelLink.h"
#include "platform/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/A3DBillboard.h"
#include "sharks/Atlantis.h"
#include "sharks/MapSpecialLocation.h"
#include "sharks/MaskAutoSize.h"
#include "sharks/Matrix.h"
#include "sharks/Shark.h"
#include "sharks/Submarine.h"

using namespace shark;
using shark::sharkstest::SharksFixture;

namespace {

// Holds one Show call by value, so a test can still compare the arguments after the caller's
// string is gone.
struct Card {
    std::string Mission;
    glm::vec2 Position;
    float AutoMinimise;
    bool Fade;
};

// Stands in for the mission panel and only records, so the length of Shown tells how many times a
// card was asked for.
class Panels : public IMissionPanel {
public:
    void Show(const std::string& mission, glm::vec2 position, float autoMinimiseSeconds, bool fade) override {
        Shown.push_back({mission, position, autoMinimiseSeconds, fade});
    }
    std::vector<Card> Shown;
};

// Sets up a player shark and a recording panel for each test. A test places a landmark, then moves
// the shark in and out by hand instead of steering it.
class Landmarks : public SharksFixture {
protected:
    // The base set-up runs first, then the link is given the address of Cards. The player starts
    // at Away, so a landmark placed by a test is not entered before Visit. AI = false is what
    // marks this shark as the player and not a hunter.
    void SetUp() override {
        SharksFixture::SetUp();
        MissionPanelLink::Use(&Cards);
        GameBase::Pause = false;
        Player = GameObject::Create("Player");
        Player->GetTransform().SetPosition(Away);
        Player->AddComponent<SphereTrigger>()->Radius = 2.0f;
        Player->AddComponent<Shark>()->AI = false;
    }
    // Puts the trigger on before T, so it is already on the object when T is added, and returns
    // the component so that a test can set fields such as Mission before the first frame.
    template <typename T>
    T* Place(glm::vec3 at) {
        GameObject* o = GameObject::Create("Place");
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereTrigger>()->Radius = 20.0f;
        return o->AddComponent<T>();
    }
    // Swims into the place and out again.
    void Visit(glm::vec3 at) {
        // The frame run after the shark has left lets the exit be noticed, so a second Visit
        // counts as a new entry and not as one long stay.
        Player->GetTransform().SetPosition(at);
        Frames(2);
        Player->GetTransform().SetPosition(Away);
        Frames(1);
    }

    // The two trigger radii add up to 20 + 2 = 22 units, so 5000 is far out of reach of places
    // near the origin.
    const glm::vec3 Away{0.0f, 0.0f, 5000.0f};
    Panels Cards;
    GameObject* Player = nullptr;
};

// Two visits may give only one card. What stops the second is the trigger being switched off on
// that object, while the saved option merely records the find.
TEST_F(Landmarks, AtlantisFiresOncePerPlacement) {
    LogCapture log;
    auto* first = Place<Atlantis>({0.0f, 0.0f, 0.0f});
    Visit({0.0f, 0.0f, 0.0f});
    Visit({0.0f, 0.0f, 0.0f});
    // An ASSERT, because the lines below read Shown[0], which must not happen on an empty list.
    ASSERT_EQ(Cards.Shown.size(), 1u);
    EXPECT_EQ(Cards.Shown[0].Mission, "atlantis");
    EXPECT_EQ(Cards.Shown[0].Position, glm::vec2(0.0f, -500.0f));
    EXPECT_EQ(Cards.Shown[0].AutoMinimise, 3.0f);
    EXPECT_FALSE(Cards.Shown[0].Fade);
    EXPECT_EQ(log.Count("<color=#FF0000>[atlantis]</color> Visit lost city of Atlantis"), 1);
    EXPECT_TRUE(GameOptions::GetBool(Atlantis::VALUE));
    EXPECT_FALSE(first->GetGameObject().GetComponent<SphereTrigger>()->Enabled());

    // The chunk made again: a fresh placement is found again.
    Object::Destroy(&first->GetGameObject());
    // The option is already true at this point and a second card still comes, so the option must
    // not be used to block a new placement.
    Place<Atlantis>({0.0f, 0.0f, 0.0f});
    Visit({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Cards.Shown.size(), 2u);
}

// Tries both kinds of place against both reasons for ignoring a visitor, then checks that the
// ignored visits have not used up the trigger.
TEST_F(Landmarks, NothingIsFoundDuringAPauseOrByAHunter) {
    Place<Atlantis>({0.0f, 0.0f, 0.0f});
    // The two places are 100 units apart and reach 22 each, so a visit to one cannot set off the
    // other.
    Place<MapSpecialLocation>({100.0f, 0.0f, 0.0f})->Mission = "bermuda";
    GameBase::Pause = true;
    Visit({0.0f, 0.0f, 0.0f});
    Visit({100.0f, 0.0f, 0.0f});
    GameBase::Pause = false;
    // The same object turns into a hunter, so its size, trigger and path are unchanged and AI
    // alone makes the difference.
    Player->GetComponent<Shark>()->AI = true;
    Visit({0.0f, 0.0f, 0.0f});
    Visit({100.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Cards.Shown.empty());
    EXPECT_FALSE(GameOptions::GetBool(Atlantis::VALUE));
    // Still waiting for the player.
    Player->GetComponent<Shark>()->AI = false;
    // Only the second place is visited again, so exactly one card is due, and Atlantis adds none.
    Visit({100.0f, 0.0f, 0.0f});
    ASSERT_EQ(Cards.Shown.size(), 1u);
    EXPECT_EQ(Cards.Shown[0].Mission, "bermuda");
    EXPECT_EQ(Cards.Shown[0].AutoMinimise, 3.0f);
}

// An empty mission suppresses the card but not the switching off, so the place is spent either
// way. It must also leave the option and log line of Atlantis alone.
TEST_F(Landmarks, SpecialLocationWithoutMissionOnlySwitchesOff) {
    LogCapture log;
    auto* place = Place<MapSpecialLocation>({0.0f, 0.0f, 0.0f});
    Visit({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Cards.Shown.empty());
    EXPECT_FALSE(place->GetGameObject().GetComponent<SphereTrigger>()->Enabled());
    EXPECT_FALSE(GameOptions::GetBool(Atlantis::VALUE));
    EXPECT_FALSE(log.Contains("[atlantis]"));
}

// Reset removes the panel that SetUp installed. Saving the option and switching off the trigger
// must not depend on someone being there to show the card.
TEST_F(Landmarks, WithoutAPanelOwnerTheFindStillCounts) {
    MissionPanelLink::Reset();
    auto* place = Place<Atlantis>({0.0f, 0.0f, 0.0f});
    Visit({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(GameOptions::GetBool(Atlantis::VALUE));
    EXPECT_FALSE(place->GetGameObject().GetComponent<SphereTrigger>()->Enabled());
}

class SubmarineScene : public SharksFixture {
protected:
    // The object stays inactive until the model, its colour and the component are all in place, so
    // the submarine wakes up with a sprite to read its colour from.
    Submarine* Make() {
        GameObject* o = GameObject::Create("Submarine");
        o->SetActive(false);
        GameObject* model = GameObject::Create("Model", &o->GetTransform());
        Sprite = model->AddComponent<SpriteRenderer>();
        Sprite->Color = Colour;
        Submarine* s = o->AddComponent<Submarine>();
        o->SetActive(true);
        return s;
    }
    // The alpha is 0.9 and not 1, so a fade-in that ended at full opacity instead of the sprite's
    // own alpha would fail.
    const glm::vec4 Colour{0.2f, 0.3f, 0.4f, 0.9f};
    SpriteRenderer* Sprite = nullptr;
};

// Follows one submarine through its states: hidden, shown by a level end, waiting, crossing, and
// waiting again. Mission 8 is still too early and mission 9 is enough.
TEST_F(SubmarineScene, HiddenUntilTheLevelEndAfterItsMission) {
    GameOptions::SetMission(8);
    Submarine* sub = Make();
    // Checked before any frame has run: waking alone clears the alpha and leaves red, green and
    // blue as they were.
    EXPECT_EQ(Sprite->Color, glm::vec4(0.2f, 0.3f, 0.4f, 0.0f));
    Frames(1);
    EXPECT_FALSE(sub->GetGameObject().ActiveSelf());
    GameBase::OnLevelEnd().Raise();
    EXPECT_FALSE(sub->GetGameObject().ActiveSelf());

    GameOptions::SetMission(9);
    Frames(10);
    EXPECT_FALSE(sub->GetGameObject().ActiveSelf());  // only a level end shows it
    // The object is inactive here and still reacts, so its level-end handler has to stay
    // registered while it is switched off.
    GameBase::OnLevelEnd().Raise();
    EXPECT_TRUE(sub->GetGameObject().ActiveSelf());

    // After its first wait (5 s) it starts a crossing far out and fades in.
    Frames(FramesFor(5.0f) + 2);
    const glm::vec3 start = sub->GetTransform().LocalPosition();
    // The start lies 800 to 900 units from the origin. The extra unit on each side allows for
    // movement in the frames since the crossing began.
    EXPECT_GE(glm::length(start), 800.0f - 1.0f);
    EXPECT_LE(glm::length(start), 900.0f + 1.0f);
    // The wait is parked at a very high value during a crossing, and the last check of this test
    // sees it back under 5 s.
    EXPECT_GT(sub->SpawnTime(), 9990.0f);  // no second crossing while one runs
    const float scale = sub->GetTransform().LocalScale().x;
    EXPECT_GE(scale, 10.0f);
    EXPECT_LE(scale, 15.0f);
    Frames(FramesFor(1.0f));
    EXPECT_NEAR(Sprite->Color.a, Colour.a, 1e-4f);
    // It heads through the origin to the opposite point, and fades out there.
    Frames(FramesFor(60.0f));
    // Opposite points cancel out: a start at (800, 0, 0) should end near (-800, 0, 0), which makes
    // the sum zero.
    EXPECT_NEAR(glm::length(sub->GetTransform().LocalPosition() + start), 0.0f, 3.0f);
    Frames(FramesFor(1.0f));
    EXPECT_NEAR(Sprite->Color.a, 0.0f, 1e-4f);
    EXPECT_LT(sub->SpawnTime(), 5.0f);
}

// With the mission already past, one frame is enough to have it active with its wait running. No
// level end is raised here.
TEST_F(SubmarineScene, ShownFromTheStartPastItsMission) {
    GameOptions::SetMission(12);
    Submarine* sub = Make();
    Frames(1);
    EXPECT_TRUE(sub->GetGameObject().ActiveSelf());
    EXPECT_LT(sub->SpawnTime(), 5.0f);
}

// With the camera at height 200, h is 125, which gives a width of 125 * 2/3 * 180 = 15000 and a
// height of 125 * 180 = 22500. The comparison is exact, so regrouping the factors could change the
// rounding and fail it.
TEST_F(Landmarks, MaskCoversTheCameraView) {
    Graphics::MainCamera().SetPosition({0.0f, 200.0f, 0.0f});
    Graphics::MainCamera().SetViewport({600, 900});
    auto* mask = GameObject::Create("Mask")->AddComponent<MaskAutoSize>();
    Frames(1);
    const float h = 200.0f * 0.625f;
    EXPECT_EQ(mask->GetTransform().LocalScale(), glm::vec3(h * (600.0f / 900.0f) * 180.0f, h * 180.0f, 1.0f));
}

TEST_F(Landmarks, MatrixReadsHeadingAndAngles) {
    constexpr float Pi = 3.14159265f;
    struct Case {
        glm::vec3 Euler;
        glm::vec3 Position;
        float Angle, Yaw, Pitch, Roll;
    };
    // Yaw has two sources. With m00 = 1 it is the direction of the position, so (0, 0, -5) gives
    // Pi and (0, 0, 5) gives 0. Otherwise it comes from the rotation, so the -45 degree row
    // ignores its position (3, 0, 1). A turn about Z shows up in Pitch: 30 degrees give Pi / 6.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, -5}, 0.0f, Pi, 0.0f, 0.0f},  // m00 = 1: the yaw comes from the position
        {{0, 90, 0}, {0, 0, 0}, 90.0f, Pi / 2, 0.0f, 0.0f},
        {{0, -45, 0}, {3, 0, 1}, -45.0f, -Pi / 4, 0.0f, 0.0f},
        {{0, 0, 30}, {0, 0, 0}, 0.0f, 0.0f, Pi / 6, 0.0f},
        {{40, 0, 0}, {0, 0, 5}, 0.0f, 0.0f, 0.0f, 0.0f},  // m00 = 1 again
    };
    auto* m = GameObject::Create("Probe")->AddComponent<Matrix>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Euler.x << " " << c.Euler.y << " " << c.Euler.z);
        m->GetTransform().SetPosition(c.Position);
        m->GetTransform().SetEulerAngles(c.Euler);
        m->Read();
        EXPECT_NEAR(m->Angle, c.Angle, 1e-3f);
        EXPECT_NEAR(m->Yaw, c.Yaw, 1e-4f);
        EXPECT_NEAR(m->Pitch, c.Pitch, 1e-4f);
        EXPECT_NEAR(m->Roll, c.Roll, 1e-4f);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(m->Q, m->GetTransform().Rotation())), 1.0f, 1e-5f);
        EXPECT_EQ(glm::vec3(m->M[3]), c.Position);
    }
    // The component's own scale field goes into M even though the transform is left alone: the
    // first column grows to length 2.
    m->scale = {2.0f, 1.0f, 1.0f};
    m->Read();
    EXPECT_NEAR(glm::length(glm::vec3(m->M[0])), 2.0f, 1e-5f);
}

// Face takes a view direction and an up direction. A free billboard adopts both, while one with a
// pivot axis turns about that axis only.
TEST_F(Landmarks, BillboardFacesTheCameraAboutItsPivot) {
    const glm::vec3 down(0, -1, 0), north(0, 0, 1);
    auto* free = GameObject::Create("Free")->AddComponent<A3DBillboard>();
    free->Face(down, north);
    EXPECT_NEAR(glm::length(free->GetTransform().Forward() - down), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(free->GetTransform().Up() - north), 0.0f, 1e-5f);

    auto* aboutX = GameObject::Create("X")->AddComponent<A3DBillboard>();
    aboutX->PivotAxis = PivotAxis::X;
    aboutX->Face(down, north);
    EXPECT_NEAR(glm::length(aboutX->GetTransform().Forward() - down), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(aboutX->GetTransform().Right() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    // Upright about Y under a camera looking straight down: nothing faces it, so nothing turns.
    auto* aboutY = GameObject::Create("Y")->AddComponent<A3DBillboard>();
    aboutY->PivotAxis = PivotAxis::Y;
    // Starting from 30 degrees instead of zero tells "left alone" apart from "reset to identity".
    aboutY->GetTransform().SetEulerAngles({0, 30, 0});
    const glm::quat before = aboutY->GetTransform().Rotation();
    aboutY->Face(down, north);
    EXPECT_EQ(aboutY->GetTransform().Rotation(), before);
    // The vertical part of the view is dropped and the rest normalised: (0.71, -0.71, 0) becomes
    // (1, 0, 0).
    aboutY->Face(glm::normalize(glm::vec3(1, -1, 0)), north);
    EXPECT_NEAR(glm::length(aboutY->GetTransform().Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The default rotation is still identity, so neither the 30 degrees set by hand nor the turns
    // by Face are written into it.
    EXPECT_EQ(aboutY->DefaultRotation(), glm::quat(1, 0, 0, 0));

    // Every frame, from the main camera.
    Frames(1);
    EXPECT_NEAR(glm::length(free->GetTransform().Forward() - down), 0.0f, 1e-5f);
}

}  // namespace
