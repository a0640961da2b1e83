// Spawner copies take the "d_1" rectangle from the game's atlas once the atlas adapter is installed.

#include <gtest/gtest.h>

#include "app/AtlasSprites.h"
#include "platform/Resources.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/SystemGroup.h"
#include "platform/ecs/World.h"
#include "render/Atlas.h"
#include "render/Sprite_Data.h"
#include "schools/SpawnRandomInSphere.h"
#include "schools/SpawnRandomInSphereSystem.h"

namespace shark::test {
namespace {

// Checks the adapter by itself, for a known and an unknown name, then lets one update of the real
// spawner system make copies in a private world and compares their rectangles with the atlas's own
// entry.
TEST(FishSpawnerAtlas, CopiesShowTheAtlasRectangleOfD1) {
    Resources::SetRoot(SHARK_RESOURCES);
    AtlasSprites::Install();
    const std::optional<Atlas::SpriteData> d1 = Atlas::Instance().GetSpriteData("d_1");
    // Stops the test here if the name is missing, as d1 is dereferenced below.
    ASSERT_TRUE(d1.has_value());
    EXPECT_EQ(AtlasSpritesLink::Get()->SpriteUv("d_1"), d1->Uv);
    EXPECT_FALSE(AtlasSpritesLink::Get()->SpriteUv("no such sprite").has_value());

    World world;
    SystemGroup root(world);
    root.AddSystem<SpawnRandomInSphereSystem>();
    const Entity source = world.CreateEntity();
    world.AddComponent(source, Sprite_Data{});
    const Entity spawner = world.CreateEntity();
    world.AddComponent(spawner, LocalToWorld{});
    // The last value is the number of copies, matched by the count at the end.
    world.SetSharedComponent(spawner, SpawnRandomInSphere{source, 1.0f, 2});
    root.Update();

    int copies = 0;
    world.Query().Read<Sprite_Data>().Build().ForEach<const Sprite_Data>(
        [&](int, Entity e, const Sprite_Data& s) {
            // The source carries Sprite_Data too, so the query also visits it; counting it would
            // give 3.
            if (e == source) return;
            ++copies;
            EXPECT_EQ(s.uv, d1->Uv);
        });
    EXPECT_EQ(copies, 2);
}

}  // namespace
}  // namespace shark::test
