// Sea areas: where they sit for a world origin, and the greeting when the player's shark swims in.

#include <gtest/gtest.h>

#include <memory>

#include <set>
#include "WorldSceneFixture.h"
#include "core/CResources.h"
#include "core/GameOptions.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/trigger/TriggerSystem.h"
#include "sharks/PlayerTargetBehaviour.h"
#include "world/GameSea.h"
#include "world/GlobeControl.h"
#include "world/GlobeLand.h"
#include "world/WorldTemplates.h"

namespace shark {
namespace {

class GameSeaTest : public testing::Test {
protected:
    void SetUp() override {
        worldtest::RegisterWorldSceneComponents();
        SceneRuntime::Install();
        TriggerSystem::Install();
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        GameOptions::SetLatitude(35.0f);
        GameOptions::SetLongitude(15.0f);
        GameSea::OnNewArea.Add([this] { ++_greetings; });
    }

    static GameSea& MakeSea(const char* name, float lat, float lon, float radius, float height = 0.0f) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        o->GetTransform().SetPosition({0, height, 0});
        auto* sea = o->AddComponent<GameSea>();
        sea->Name = name;
        sea->Latitude = lat;
        sea->Longitude = lon;
        sea->Radius = radius;
        o->SetActive(true);
        return *sea;
    }

    int _greetings = 0;
};

TEST_F(GameSeaTest, WorldPositionTakesTheNearestTurn) {
    struct Case {
        float Lat, Lon, OriginLat, OriginLon;
        glm::vec3 Expected;
    };
    const Case cases[] = {
        {36, 17, 35, 15, {200, 0, 100}},
        {36, 17, 35, 375, {200, 0, 100}},     // the origin one turn on
        {58, -178, 60, 175, {700, 0, -200}},  // across the antimeridian eastwards
        {58, 178, 60, -175 - 720, {-700, 0, -200}},
    };
    for (const auto& c : cases) {
        const glm::vec3 p = GameSea::WorldPosition(c.Lat, c.Lon, c.OriginLat, c.OriginLon);
        EXPECT_NEAR(p.x, c.Expected.x, 0.05f) << c.Lon << " from " << c.OriginLon;
        EXPECT_NEAR(p.z, c.Expected.z, 0.05f);
    }
}

TEST_F(GameSeaTest, GreetsThePlayerOnlyAndFollowsTheOrigin) {
    GameSea& med = MakeSea("Mediterranean Sea", 36, 17, 900, 7.0f);
    MakeSea("Red Sea", 20, 38.5f, 400);
    // Centred at sea level, whatever height the area was put at.
    EXPECT_FLOAT_EQ(med.Collider()->Radius, 900.0f);
    EXPECT_NEAR(med.Collider()->WorldCenter().y, 0.0f, 1e-4f);
    EXPECT_NEAR(med.GetTransform().Position().x, 200.0f, 0.05f);

    // A hunter's trigger is no reason to greet.
    GameObject* hunter = GameObject::Create("Hunter");
    hunter->AddComponent<SphereTrigger>()->Radius = 3.0f;
    App::RunFrame();
    App::RunFrame();
    EXPECT_EQ(_greetings, 0);

    GameObject* shark = GameObject::Create("Player");
    shark->AddComponent<PlayerTargetBehaviour>()->SetEnabled(false);
    App::RunFrame();
    App::RunFrame();
    EXPECT_EQ(GameSea::AreaName, "Mediterranean Sea");
    EXPECT_EQ(_greetings, 1);

    // The next level starts by the Red Sea: the areas move with the origin by themselves.
    GameOptions::SetLatitude(20.0f);
    GameOptions::SetLongitude(40.0f);
    App::RunFrame();
    App::RunFrame();
    App::RunFrame();
    EXPECT_EQ(GameSea::AreaName, "Red Sea");
    EXPECT_EQ(_greetings, 2);
    EXPECT_NEAR(med.GetTransform().Position().x, -2300.0f, 0.05f);
}

// The game scene's world pieces: the shipped templates load, the globe finds its land, and every sea
// area has a real name and its centre out at sea.
TEST_F(GameSeaTest, ShippedGlobeAndSeasComeUpFromTheirTemplates) {
    Resources::SetRoot(SHARK_RESOURCES);
    GameObject* world = GameObject::Create("World");
    world->SetActive(false);
    world->AddComponent<WorldTemplates>()->Templates = {"Prefab/Globe", "Prefab/Env/Seas"};
    LogCapture log;
    world->SetActive(true);
    for (const auto& l : log.Lines()) ADD_FAILURE() << l;

    GlobeControl* globe = GlobeControl::Instance();
    ASSERT_NE(globe, nullptr);
    ASSERT_NE(globe->LandData(), nullptr);
    EXPECT_GT(globe->Polygons().size(), 1000u);
    EXPECT_TRUE(GlobeControl::InsideLand(51.5f, -0.13f));

    const auto seas = GameObject::FindObjectsOfType<GameSea>();
    std::set<std::string> names;
    for (const GameSea* sea : seas) {
        names.insert(sea->Name);
        EXPECT_GT(sea->Radius, 0.0f) << sea->Name;
        EXPECT_FALSE(GlobeControl::InsideLand(sea->Latitude, sea->Longitude)) << sea->Name;
        EXPECT_NEAR(glm::length(sea->GetTransform().Position() -
                                GameSea::WorldPosition(sea->Latitude, sea->Longitude, 35.0f, 15.0f)),
                    0.0f, 0.05f)
            << sea->Name;
    }
    EXPECT_GE(names.size(), 30u);
    EXPECT_EQ(names.count(""), 0u);
}

}  // namespace
}  // namespace shark
