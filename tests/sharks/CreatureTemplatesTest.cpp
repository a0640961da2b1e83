// The shipped creature and landmark templates, loaded from the real resources folder: what the chunk
// generator and the creatures' own code look for is in them, and a placed creature swims and counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SharksFixture.h"
#include "missions/GameMissions.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/fx/TailAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/trigger/SphereTrigger.h"
#include "sharks/Atlantis.h"
#include "sharks/Creature.h"
#include "sharks/MapSpecialLocation.h"
#include "sharks/MoveToRandom.h"
#include "sharks/Shark.h"
#include "sharks/Submarine.h"

using namespace shark;
using shark::sharkstest::SharksFixture;

namespace {

class CreatureTemplates : public SharksFixture {
protected:
    void SetUp() override {
        SharksFixture::SetUp();
        Resources::SetRoot(SHARK_CREATURE_RESOURCES);
    }
    // Loads a template and places it at the origin without rotation (glm's quaternion takes w
    // first). A failed load reports the loader's own error text and returns null, so callers
    // assert the result before they use it.
    GameObject* Make(const std::string& path) {
        TemplateResult t = Template::Load(path);
        EXPECT_TRUE(t) << path << ": " << t.Error;
        if (!t) return nullptr;
        return Instantiate(*t.Value, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
};

TEST_F(CreatureTemplates, EachCreatureWandersCountsAndSwingsItsTail) {
    // The path and the type are listed apart because they need not match: Squid0 holds four
    // creatures of type Manta, and the type is what names the counter.
    struct Case {
        const char* Path;
        CreatureType Type;
        int Swimmers;      // creatures in the template (groups hold a leader and followers)
        bool RootWanders;  // the generator sets the wandering centre on the root
        bool Tail;
    };
    const Case cases[] = {
        {"Prefab/Stingray", CreatureType::Stingray, 1, true, true},
        {"Prefab/Turtle0", CreatureType::Turtle, 1, true, false},
        {"Prefab/Squid0", CreatureType::Manta, 4, false, false},
        {"Prefab/Orca", CreatureType::Orca, 1, true, true},
        {"Prefab/Whale", CreatureType::Whale, 1, true, true},
        {"Prefab/Buterfly", CreatureType::Buterfly, 3, false, false},
        {"Prefab/Jelly", CreatureType::Jelly, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        // A fresh capture per template, alive until the end of the pass, so a logged line is
        // reported under the template that caused it.
        LogCapture log;
        GameObject* o = Make(c.Path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<MoveToRandom>() != nullptr, c.RootWanders);
        const auto creatures = o->GetComponentsInChildren<Creature>();
        ASSERT_EQ(static_cast<int>(creatures.size()), c.Swimmers);
        // The first creature found is taken as the group's leader. Its own pass through the loop
        // asserts that this wanderer exists; the others must follow exactly this one.
        const MoveToRandom* leader = creatures[0]->GetGameObject().GetComponent<MoveToRandom>();
        for (Creature* creature : creatures) {
            EXPECT_EQ(creature->Type, c.Type);
            GameObject& swimmer = creature->GetGameObject();
            EXPECT_NE(swimmer.GetComponent<SphereTrigger>(), nullptr);
            auto* wander = swimmer.GetComponent<MoveToRandom>();
            ASSERT_NE(wander, nullptr);
            if (wander != leader) {
                EXPECT_EQ(wander->Follow.Get(), leader);
            }
            EXPECT_NE(swimmer.GetComponentInChildren<SpriteRenderer>(), nullptr);
        }
        auto* tail = o->GetComponentInChildren<TailAnimator>();
        ASSERT_EQ(tail != nullptr, c.Tail);
        if (tail) {
            EXPECT_TRUE(tail->MaxDistanceLimit);  // set up by the creature
            EXPECT_NE(tail->GetGameObject().GetComponentInChildren<SpriteRenderer>(), nullptr);
        }

        const glm::vec3 start = creatures[0]->GetTransform().Position();
        // Sixty frames are one second of game time, enough for the creature to cover some distance
        // and for a moving tail to leave its zero angle.
        Frames(60);
        EXPECT_GT(glm::length(creatures[0]->GetTransform().Position() - start), 0.5f);
        if (tail) {
            EXPECT_NE(tail->Angle(), 0.0f);
        }

        // The player's shark swims into the first creature.
        GameObject* player = GameObject::Create("Player");
        // The creature has swum away from its start by now, so the player is put on its present
        // position. With AI off the shark counts as the player.
        player->GetTransform().SetPosition(creatures[0]->GetTransform().Position());
        player->AddComponent<SphereTrigger>()->Radius = 1.0f;
        player->AddComponent<Shark>()->AI = false;
        Frames(1);
        // At least one, not exactly one: in a group the player's sphere may touch several
        // creatures in the same frame, and they share one counter.
        EXPECT_GE(GameMissions::GetValue(CreatureCounterName(c.Type)), 1);
        for (const std::string& line : log.Lines()) ADD_FAILURE() << "logged: " << line;
        // One frame lets the destruction take effect, so neither the old creature nor the old
        // player can meet anything in the next pass.
        Object::Destroy(o);
        Object::Destroy(player);
        Frames(1);
    }
}

TEST_F(CreatureTemplates, LandmarksCarryTheirFindersAndSubmarineItsSprite) {
    LogCapture log;
    GameObject* atlantis = Make("Prefab/Env/Atlantis");
    ASSERT_NE(atlantis, nullptr);
    EXPECT_NE(atlantis->GetComponent<Atlantis>(), nullptr);
    EXPECT_NE(atlantis->GetComponent<SphereTrigger>(), nullptr);
    EXPECT_GE(atlantis->GetComponentsInChildren<SpriteRenderer>().size(), 3u);

    GameObject* bermuda = Make("Prefab/Env/Bermuda");
    ASSERT_NE(bermuda, nullptr);
    ASSERT_NE(bermuda->GetComponent<MapSpecialLocation>(), nullptr);
    EXPECT_EQ(bermuda->GetComponent<MapSpecialLocation>()->Mission, "bermuda");
    EXPECT_NE(bermuda->GetComponent<SphereTrigger>(), nullptr);

    GameObject* sub = Make("Prefab/Submarine");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetComponent<Submarine>()->Mission, 8);
    // The argument extends the search to inactive children, so a sprite that starts out hidden is
    // found too.
    EXPECT_NE(sub->GetComponentInChildren<SpriteRenderer>(true), nullptr);
    // Two frames run the first updates of all three objects, so the empty log covers more than
    // loading.
    Frames(2);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
