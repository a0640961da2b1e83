// The live hunter count: every shark a chunk places is counted once, and swallowing each of them takes
// it back off, so the count never drops below zero, whatever mix of ordinary hunters, silver sharks
// and booster carriers a chunk holds. The layouts come from `shark-tools chunk` for the same cell,
// mission and seed; each case checks that the chunk really holds that mix before it counts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameOptions.h"
#include "platform/Ads.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/scene/GameObject.h"
#include "sharks/Hunter.h"
#include "sharks/SharkEncounter.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"
#include "world/WorldSceneFixture.h"

namespace shark {
namespace {

// The player's side of the meeting: only the swallowing matters here.
class Swallower : public Shark {
public:
    Swallower() { AI = false; }
};

struct CountCase {
    const char* Name;
    int Latitude;
    int Longitude;
    int Mission;
    std::uint64_t Seed;
    bool Video;  // a rewarded video is ready, so a booster carrier may be placed
    int Hunters;
    int Silver;
    int Boosters;
};

const CountCase CountCases[] = {
    {"OrdinaryHuntersOnly", 0, -30, 12, 1, false, 2, 0, 0},
    // The issue's own line: a lone booster carrier in open ocean, eaten with nothing counted.
    {"BoosterCarrierAloneInOpenOcean", 0, -150, 12, 1, true, 0, 0, 1},
    {"SilverSharkAloneInABossArena", 0, -30, 19, 52, false, 0, 1, 0},
    {"HuntersWithASilverSharkAndABoosterCarrier", 0, -30, 12, 60, true, 2, 1, 1},
};

class HunterCountTest : public worldtest::WorldSceneFixture {
protected:
    void SetUp() override {
        WorldSceneFixture::SetUp();
        Resources::SetRoot(SHARK_HUNTER_COUNT_FIXTURES);
    }

    static MapChunk* MakeChunk(const CountCase& c) {
        GameOptions::SetMission(c.Mission);
        Ads::UseScripted().SetRewardedReady(c.Video);
        Random::InitState(c.Seed);
        auto* chunk = GameObject::Create("Chunk")->AddComponent<MapChunk>();
        chunk->Latitude = c.Latitude;
        chunk->Longitude = c.Longitude;
        chunk->Hash = GameMap::ChunkHash(c.Latitude, c.Longitude);
        chunk->Hunters = GameMap::HunterLimit(c.Mission, false);
        chunk->Generate(0.0f, GameMap::ChunkSize / 3.0f);
        // No video offer when a carrier is swallowed: the count is all this test looks at.
        Ads::UseScripted().SetRewardedReady(false);
        return chunk;
    }
};

TEST_F(HunterCountTest, EverySharkPlacedIsCountedOnceAndSwallowingItTakesItOff) {
    for (const CountCase& c : CountCases) {
        SCOPED_TRACE(c.Name);
        GameOptions::LevelHunters = 0;
        MapChunk* chunk = MakeChunk(c);
        const std::vector<Hunter*> placed = chunk->GetGameObject().GetComponentsInChildren<Hunter>(true);
        int hunters = 0, silver = 0, boosters = 0;
        for (const Hunter* h : placed) {
            if (h->Booster != GameBoosterType::None)
                ++boosters;
            else if (h->NoFishing)
                ++silver;
            else
                ++hunters;
        }
        ASSERT_EQ(hunters, c.Hunters);
        ASSERT_EQ(silver, c.Silver);
        ASSERT_EQ(boosters, c.Boosters);
        EXPECT_EQ(GameOptions::LevelHunters, c.Hunters + c.Silver + c.Boosters);

        GameObject* o = GameObject::Create("Player");
        Swallower* player = o->AddComponent<Swallower>();
        player->Size = 4.9f;
        LogCapture log;
        int left = static_cast<int>(placed.size());
        for (Hunter* h : placed) {
            SharkEncounter::Eaten(*h, *player);
            --left;
            EXPECT_EQ(GameOptions::LevelHunters, left);
            EXPECT_TRUE(log.Contains(" total:" + std::to_string(left)));
        }
        EXPECT_EQ(log.Count("[hunter] Eaten by other: "), static_cast<int>(placed.size()));
        EXPECT_FALSE(log.Contains("total:-")) << "the count went below zero";

        Object::Destroy(&chunk->GetGameObject());
        Object::Destroy(o);
        Frames(1);
    }
}

}  // namespace
}  // namespace shark
