// Chunk streaming: the grid, the geographic cells, which chunks a position creates, rebuilds, sleep and
// wake, all on real scene objects built from the small fixture templates.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ChunkStreamerLink.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/Random.h"
#include "platform/scene/GameObject.h"
#include "world/GameMap.h"
#include "world/MapChunk.h"
#include "world/MapChunkSpawn.h"
#include "world/WorldSceneFixture.h"

namespace shark {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Each test gets its own map component in a prepared scene and drives it through Init,
// GenerateForPosition or CheckGenerateFor. The helpers turn the resulting chunks into plain values
// that can be compared, even after the chunks themselves are gone.
class GameMapTest : public worldtest::WorldSceneFixture {
protected:
    void SetUp() override {
        WorldSceneFixture::SetUp();
        Map = GameObject::Create("Map")->AddComponent<GameMap>();
    }

    // A set makes the comparison independent of the order in which chunks were created, and
    // entries whose chunk is gone are left out.
    Cells ChunkCells() const {
        Cells out;
        for (const auto& [cell, chunk] : Map->Chunks())
            if (chunk) out.insert({cell.X, cell.Z});
        return out;
    }

    // What a chunk shows, hunters aside: each piece's template name, pose and scale.
    static std::vector<std::string> Layout(const MapChunk& chunk) {
        // Child order is part of the result, so two layouts match only if the pieces were also
        // attached in the same order. std::to_string keeps six decimals, so smaller differences do
        // not show.
        std::vector<std::string> out;
        for (Transform* t : chunk.GetTransform().Children()) {
            const GameObject& o = t->GetGameObject();
            if (!o.IsAlive() || o.Name() == "Hunter") continue;
            const glm::vec3 p = t->LocalPosition();
            const glm::quat r = t->LocalRotation();
            const glm::vec3 s = t->LocalScale();
            out.push_back(o.Name() + " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                          std::to_string(p.z) + " r" + std::to_string(r.w) + "," + std::to_string(r.y) +
                          " s" + std::to_string(s.x) +
                          (o.GetComponent<MapChunkSpawn>()
                               ? " spawn" + std::to_string(o.GetComponent<MapChunkSpawn>()->Count())
                               : ""));
        }
        return out;
    }

    GameMap* Map = nullptr;
};

// Cells are 500 units wide and centred on multiples of 500. A neighbour is created once the
// position is more than 125 from the centre on that side: x = 125 stays alone, 125.1 adds cell 1.
// At x = -250.1 the cell is -1, centred at -500, and the offset of +249.9 brings in cell 0.
TEST_F(GameMapTest, CellsSplitAtTheQuarterAndBordersBelongToTheHigherCell) {
    struct Case {
        glm::vec3 Position;
        std::pair<int, int> Cell;
        Cells Created;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}, {{0, 0}}},
        {{125, 0, 0}, {0, 0}, {{0, 0}}},
        {{125.1f, 0, 0}, {0, 0}, {{0, 0}, {1, 0}}},
        {{125.1f, 0, -125.1f}, {0, 0}, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
        {{-130, 0, 130}, {0, 0}, {{0, 0}, {-1, 0}, {0, 1}, {-1, 1}}},
        {{250, 0, 0}, {1, 0}, {{1, 0}, {0, 0}}},
        {{-250, 0, 0}, {0, 0}, {{0, 0}, {-1, 0}}},
        {{-250.1f, 0, 0}, {-1, 0}, {{-1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        const GameMap::Cell cell = GameMap::CellOf(c.Position);
        EXPECT_EQ(std::make_pair(cell.X, cell.Z), c.Cell) << c.Position.x << "," << c.Position.z;
        // A fresh map per case keeps chunks of earlier cases out of the result. Map is redirected
        // to it because ChunkCells reads that field.
        GameObject* fresh = GameObject::Create("Map");
        Map = fresh->AddComponent<GameMap>();
        Map->GenerateForPosition(c.Position);
        EXPECT_EQ(ChunkCells(), c.Created) << c.Position.x << "," << c.Position.z;
        Object::Destroy(fresh);
        // One frame lets the destruction finish before the next case creates its map.
        Frames(1);
    }
}

TEST_F(GameMapTest, ChunksSitOnTheGridAndKnowTheirGeographicCell) {
    GameOptions::SetLatitude(-22.5f);
    GameOptions::SetLongitude(7.9f);
    MapChunk* c = Map->CheckGenerateFor(1, -1);
    ASSERT_NE(c, nullptr);
    // Cell indices times 500, relative to the map object that is the chunk's parent.
    EXPECT_EQ(c->GetTransform().LocalPosition(), glm::vec3(500, 0, -500));
    EXPECT_EQ(c->GetGameObject().Parent(), &Map->GetGameObject());
    // Truncation towards zero: -27.5 → -27, 12.9 → 12.
    EXPECT_EQ(c->Latitude, -27);
    EXPECT_EQ(c->Longitude, 12);
    EXPECT_EQ(c->Hash, GameMap::ChunkHash(-27, 12));
    EXPECT_EQ(Map->CheckGenerateFor(1, -1), c);  // cached by cell

    // Rounding down would give -23 and -3 here; truncation gives -22 and, from -2.5, -2.
    EXPECT_EQ(GameMap::GeoLatitude(0, -22.5f), -22);
    EXPECT_EQ(GameMap::GeoLatitude(-1, 2.5f), -2);
    EXPECT_EQ(GameMap::ChunkHash(-20, 10), 10082063u);
    // Far south the sum goes below zero and wraps.
    EXPECT_EQ(GameMap::ChunkHash(-400, 0), 4292597509u);
}

TEST_F(GameMapTest, PiecesArePosedAsThePlanSays) {
    // The known cell (-20, 10), budget 1000 (the built-in shoal value at level 0).
    GameConfig::InitDefaults();
    // The numbers below belong to this budget, so a changed default stops the test here instead of
    // failing later on an unrelated pose.
    ASSERT_EQ(GameOptions::UFishInTank(0), 1000);
    // Mission 0 would give the origin cell no fish budget, and the school checked below would be
    // missing.
    GameOptions::SetMission(2);
    MapChunk* c = Map->CheckGenerateFor(0, 0);
    // The hash confirms that the map really stands on cell (-20, 10) before the layout is
    // compared.
    ASSERT_EQ(c->Hash, 10082063u);
    EXPECT_EQ(c->Theme, 3);
    const Transform* rock = c->GetTransform().GetChild(0);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetGameObject().Name(), "E20");
    EXPECT_NEAR(rock->LocalPosition().x, 163.372f, 1e-3f);
    EXPECT_FLOAT_EQ(rock->LocalPosition().y, -120.0f);
    EXPECT_FLOAT_EQ(rock->LocalScale().x, 0.8943181037902832f);
    // Turned towards (x - dx, -120, z - dz): forward is (-dx, 0, -dz) normalised.
    const glm::vec3 towards = glm::normalize(glm::vec3(-0.19867610931396484f, 0.0f, -0.15192270278930664f));
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the direction without comparing quaternions.
    EXPECT_NEAR(glm::dot(rock->Forward(), towards), 1.0f, 1e-5f);

    // The first reef: the fixture's scale 2 times the drawn factor, with its school of 112.
    const Transform* reef = nullptr;
    for (const Transform* t : c->GetTransform().Children())
        if (t->GetGameObject().Name() == "G2") {
            reef = t;
            break;
        }
    ASSERT_NE(reef, nullptr);
    EXPECT_FLOAT_EQ(reef->LocalScale().x, 2.0f * 0.8789541125297546f);
    const auto* spawn = reef->GetGameObject().GetComponent<MapChunkSpawn>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->Count(), 112);
    // The group counter stands at 1 before anything is filled, so the first school gets 2.
    EXPECT_EQ(spawn->Group(), 2);
    ASSERT_FALSE(c->Spawns().empty());
    EXPECT_EQ(c->Spawns().front().Get(), spawn);
}

// The 777 stands for the configured budget and shows whether it is passed through. Mission 0
// ignores it, giving 0 at the origin and 2000 elsewhere, while the later missions listed return it
// unchanged.
TEST_F(GameMapTest, FishBudgetAndHuntersFollowTheMission) {
    struct Case {
        int Mission;
        bool Origin;
        int Budget;
        int Hunters;
    };
    const Case cases[] = {
        {0, true, 0, 0},   {0, false, 2000, 0}, {1, true, 777, 0},  {3, false, 777, 0},
        {4, true, 777, 1}, {9, false, 777, 5},  {10, true, 777, 2}, {42, false, 777, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameMap::FishBudget(c.Mission, c.Origin, 777), c.Budget) << c.Mission;
        EXPECT_EQ(GameMap::HunterLimit(c.Mission, c.Origin), c.Hunters) << c.Mission;
    }
}

TEST_F(GameMapTest, BossLevelsGenerateOnlyTheSharksCell) {
    GameOptions::SetMission(9);
    GameMap::Init();
    EXPECT_EQ(ChunkCells(), (Cells{{0, 0}}));
    // This point is beyond 125 on both axes but still inside cell (0, 0). On an ordinary level it
    // would create four chunks, so a single one shows that the boss rule holds for streaming as
    // well as for Init.
    Map->GenerateForPosition({240, 0, -240});
    EXPECT_EQ(ChunkCells(), (Cells{{0, 0}}));
}

TEST_F(GameMapTest, FirstMissionHasNoFishAtTheOrigin) {
    GameOptions::SetMission(0);
    GameMap::Init();
    MapChunk* origin = Map->ChunkAt(0, 0);
    ASSERT_NE(origin, nullptr);
    EXPECT_TRUE(origin->Spawns().empty());
    // The centre piece carries a spawn point that is never filled.
    ASSERT_FALSE(Map->Objects().empty());
    // Init puts the centre piece first in Objects, ahead of the origin chunk.
    auto* centre = Map->Objects().front()->GetComponent<MapChunkSpawn>();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->Group(), 0);
    // The counter still at its starting value shows that no spawn point took a group, neither in
    // the chunk nor on the centre piece.
    EXPECT_EQ(MapChunkSpawn::GroupLast(), 1);
    // Every other chunk of the first mission gets the full budget.
    MapChunk* east = Map->CheckGenerateFor(1, 0);
    EXPECT_FALSE(east->Spawns().empty());
}

// The two builds use different random seeds, so an equal layout shows that a chunk's pieces depend
// on its cell and not on the shared generator.
TEST_F(GameMapTest, RebuildGivesTheSameCellTheSameLayoutAndNewCentre) {
    GameOptions::SetMission(60);
    Random::InitState(1);
    GameMap::Init();
    ASSERT_EQ(Map->Objects().size(), 2u);  // the centre piece, then the origin chunk
    GameObject* firstCentre = Map->Objects().front().Get();
    EXPECT_EQ(firstCentre->GetTransform().Position(), glm::vec3(0, -120, 0));
    ASSERT_NE(firstCentre->GetComponent<MapChunkSpawn>(), nullptr);
    EXPECT_GE(firstCentre->GetComponent<MapChunkSpawn>()->Count(), 400);
    // The layout is kept as strings because the second Init replaces the chunk it was read from.
    const std::vector<std::string> before = Layout(*Map->ChunkAt(0, 0));
    const int theme = Map->ChunkAt(0, 0)->Theme;
    EXPECT_EQ(Map->CurrentTheme(), theme);
    ASSERT_FALSE(before.empty());

    Random::InitState(12345);
    GameMap::Init();
    // No frame runs between the rebuild and this check, so the old centre must already count as
    // dead when Init returns.
    EXPECT_FALSE(firstCentre->IsAlive());
    EXPECT_EQ(ChunkCells(), (Cells{{0, 0}}));
    EXPECT_EQ(Map->ChunkAt(0, 0)->Theme, theme);
    EXPECT_EQ(Layout(*Map->ChunkAt(0, 0)), before);
}

TEST_F(GameMapTest, FarChunksSleepAndWakeWhenTheSharkComesBack) {
    GameOptions::SetMission(2);
    // Sleep depends on the distance to the player's shark, which stays at the origin: 500 units is
    // near enough to stay awake, 1000 is not.
    MakePlayer({0, 0, 0});
    MapChunk* far = Map->CheckGenerateFor(2, 0);   // 1000 units away
    MapChunk* near = Map->CheckGenerateFor(1, 0);  // 500 units away
    ASSERT_FALSE(far->Spawns().empty());
    Frames(4 * 60);
    EXPECT_TRUE(far->GetGameObject().ActiveSelf());  // nobody looks before 5 s
    // Together with the 240 frames above this makes 361, just over 6 s at 60 frames a second: the
    // 5 s until the distance check plus a second for the schools to fade.
    Frames(61 + 60);
    EXPECT_FALSE(far->GetGameObject().ActiveSelf());
    EXPECT_TRUE(near->GetGameObject().ActiveSelf());

    // Asking for the cell returns the sleeping chunk instead of building another, and it is active
    // at once, without a frame in between.
    EXPECT_EQ(Map->CheckGenerateFor(2, 0), far);
    EXPECT_TRUE(far->GetGameObject().ActiveSelf());
    // Every school comes back; a point that never filled has none to bring back.
    for (const Ref<MapChunkSpawn>& s : far->Spawns()) {
        EXPECT_EQ(s->Respawned(), s->Group() != 0) << s->Group();
    }
}

// The call goes through the link rather than the map. At x = 130 the shark is past the quarter, so
// the eastern neighbour appears too.
TEST_F(GameMapTest, StreamsForThePlayersSharkOnceItComesUp) {
    IChunkStreamer* streamer = ChunkStreamerLink::Get();
    ASSERT_NE(streamer, nullptr);
    streamer->CheckPlayerPosition({130, 0, 0});
    EXPECT_EQ(ChunkCells(), (Cells{{0, 0}, {1, 0}}));
    Object::Destroy(&Map->GetGameObject());
    // The link is cleared once the destruction has been carried out, which takes a frame; the
    // streamer pointer fetched above must not be used after that.
    Frames(1);
    EXPECT_EQ(ChunkStreamerLink::Get(), nullptr);
    GameMap::CheckPlayerPosition({0, 0, 0});  // no map: nothing happens
}

}  // namespace
}  // namespace shark
