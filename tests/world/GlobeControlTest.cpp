// The globe in a scene: mapping of the shark's position, pole crossing, the land pull, the travel
// measure and the links through which the core and the profile reach it.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameOptions.h"
#include "core/GlobeLink.h"
#include "platform/App.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "world/GlobeControl.h"
#include "world/GlobeTrail.h"

namespace shark {
namespace {

class GlobeControlTest : public testing::Test {
protected:
    void SetUp() override {
        SceneRuntime::Install();
        Time::UseClock(std::make_unique<FixedClock>());
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        SetOrigin(0.0f, 0.0f);
    }

    static void SetOrigin(float lat, float lon) {
        GameOptions::SetLatitude(lat);
        GameOptions::SetLongitude(lon);
    }

    // A globe whose land is one 10 × 10 degree square with its south-west corner at (0, 0).
    GlobeControl& MakeGlobe() {
        GameObject* root = GameObject::Create("Globe");
        root->SetActive(false);
        GameObject* marker = GameObject::Create("Marker", &root->GetTransform());
        GameObject* camera = GameObject::Create("Camera", &root->GetTransform());
        auto* globe = root->AddComponent<GlobeControl>();
        globe->Radius = 2.0f;
        globe->Marker = marker;
        globe->Camera = camera;
        globe->MarkerTrail = marker->AddComponent<GlobeTrail>();
        globe->SetPolygons({GlobePolygons{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}});
        root->SetActive(true);
        return *globe;
    }

    static glm::vec3 World(float lat, float lon) {
        return {(lon - GameOptions::Longitude()) * 100.0f, 0.0f, (lat - GameOptions::Latitude()) * 100.0f};
    }
};

TEST_F(GlobeControlTest, MapsPositionToLatitudeAndLongitudeAcrossThePoles) {
    GlobeControl& globe = MakeGlobe();
    struct Case {
        float OriginLat, OriginLon;
        glm::vec3 Position;
        float Lat, Lon;
    };
    const Case cases[] = {
        {-20, 10, {250, 0, -300}, -23, 12.5f},
        {85, 10, {0, 0, 600}, 89, 190},     // latitude 91 is mirrored to 89, the longitude turned
        {-85, 10, {0, 0, -600}, -89, 190},  // and the same past the south pole
        {85, 400, {0, 0, 1000}, 85, 220},   // beyond 360 the turn goes the other way
        {85, 10, {0, 0, 500}, 90, 10},      // on a pole itself nothing turns
        {-80, 10, {0, 0, -1000}, -90, 10},
        {60, 10, {0, 0, 20900}, -89, 190},  // 269: over the north pole and nearly to the south one
        {60, 10, {0, 0, 21100}, -89, 10},   // 271: past both poles, a whole way round, nothing turned
        {0, 725, {-100, 0, 0}, 0, 724},     // longitudes run on past a turn
    };
    for (const auto& c : cases) {
        SetOrigin(c.OriginLat, c.OriginLon);
        LandPull pull;
        GlobeControl::UpdatePlayerPosition(c.Position, pull);
        EXPECT_NEAR(globe.Latitude, c.Lat, 1e-3f) << c.Position.z;
        EXPECT_NEAR(globe.Longitude, c.Lon, 1e-3f) << c.Position.x;
    }
}

TEST_F(GlobeControlTest, CrossingAPoleMovesTheSharkOnlyAsFarAsItSwam) {
    // Land: a square from 80 to 87 degrees of latitude, 190 to 200 of longitude, on the far side of
    // either pole from the origin at longitude 10.
    struct Case {
        float OriginLat;  // 85 or -85
        float Pole;       // +1 north, -1 south
    };
    const Case cases[] = {{85, 1}, {-85, -1}};
    for (const auto& c : cases) {
        GlobeControl& globe = MakeGlobe();  // the newest globe is the one in use
        const float s = c.Pole;
        globe.SetPolygons({GlobePolygons{{{80 * s, 190}, {80 * s, 200}, {87 * s, 200}, {87 * s, 190}}}});
        SetOrigin(c.OriginLat, 10.0f);
        GlobeLink::Get()->ResetTravel();
        LandPull pull;

        // 4 degrees towards the pole, then 2 more across it: 89 and then 89 on the far side.
        const float degree = 0.017453292f * 6371000.0f * 0.5f;
        GlobeControl::UpdatePlayerPosition({0, 0, 400 * s}, pull);
        EXPECT_NEAR(globe.AccumulatedTravel(), 4 * degree, 10.0f) << s;
        GlobeControl::UpdatePlayerPosition({0, 0, 600 * s}, pull);
        EXPECT_NEAR(globe.Latitude, 89 * s, 1e-3f);
        EXPECT_NEAR(globe.Longitude, 190, 1e-3f);
        EXPECT_NEAR(globe.AccumulatedTravel(), 6 * degree, 10.0f) << s;
        EXPECT_FALSE(pull.Active);

        // Over the far side's land (world latitude 94, longitude 15: latitude 86, longitude 195, a
        // degree in from its polar coast): pulled half a degree past that coast, towards the pole,
        // which in the shark's world is 1.5 degrees back the way it came.
        GlobeControl::UpdatePlayerPosition({500, 7, 900 * s}, pull);
        ASSERT_TRUE(pull.Active) << s;
        EXPECT_NEAR(pull.Target.x, 500.0f, 0.05f) << s;
        EXPECT_NEAR(pull.Target.y, 7.0f, 1e-6f);
        EXPECT_NEAR(pull.Target.z, 750.0f * s, 0.05f) << s;
        // Chunks and the autopilot, asking in the same plane, see the same land there.
        EXPECT_TRUE(GlobeLink::Get()->InsideLand(94 * s, 15)) << s;
        EXPECT_FALSE(GlobeLink::Get()->InsideLand(94 * s, 195)) << s;

        // The next level starts on the far side, near the pole, not near the equator.
        GlobeControl::UpdatePlayerPosition({0, 0, 1200 * s}, pull);  // world 97: latitude 83
        GlobeControl::Save();
        EXPECT_FLOAT_EQ(GameOptions::Latitude(), 85.0f * s);
        EXPECT_FLOAT_EQ(GameOptions::Longitude(), 190.0f);
    }
}

TEST_F(GlobeControlTest, PullsTheSharkSeawardOfTheNearestCoastByHalfTheDepth) {
    MakeGlobe();
    for (const float originLon : {0.0f, 360.0f, -720.0f}) {
        SetOrigin(0.0f, originLon);
        LandPull pull;
        // One degree inside the east coast (longitude 10): the coast point is (5, 10) and the target
        // half a degree out to sea, at the shark's own height.
        GlobeControl::UpdatePlayerPosition(World(5, originLon + 9) + glm::vec3(0, 2, 0), pull);
        ASSERT_TRUE(pull.Active) << originLon;
        EXPECT_NEAR(pull.Target.x, 1050.0f, 0.05f);
        EXPECT_NEAR(pull.Target.y, 2.0f, 1e-6f);
        EXPECT_NEAR(pull.Target.z, 500.0f, 0.05f);
        // Two degrees in from the south coast: target a degree south of it.
        GlobeControl::UpdatePlayerPosition(World(2, originLon + 4), pull);
        ASSERT_TRUE(pull.Active);
        EXPECT_NEAR(pull.Target.x, 400.0f, 0.05f);
        EXPECT_NEAR(pull.Target.z, -100.0f, 0.05f);
        // Out at sea the pull ends.
        GlobeControl::UpdatePlayerPosition(World(5, originLon + 20), pull);
        EXPECT_FALSE(pull.Active);
    }
}

TEST_F(GlobeControlTest, LandIncludesTheCoastalMargin) {
    MakeGlobe();
    EXPECT_TRUE(GlobeControl::InsideLand(5, 10.009f));
    EXPECT_FALSE(GlobeControl::InsideLand(5, 10.011f));
    EXPECT_TRUE(GlobeControl::InsideLand(5, 370.009f));
    EXPECT_FALSE(GlobeControl::InsideLand(-0.02f, 5));
    ASSERT_NE(GlobeLink::Get(), nullptr);
    EXPECT_TRUE(GlobeLink::Get()->InsideLand(-0.005f, 5));
}

TEST_F(GlobeControlTest, TravelCountsOnlyWholeStepsOfTwoDegrees) {
    GlobeControl& globe = MakeGlobe();
    SetOrigin(-20.0f, 30.0f);
    GlobeLink::Get()->ResetTravel();
    LandPull pull;
    struct Step {
        glm::vec3 Position;
        float Metres;  // accumulated after the step
    };
    // 2 degrees of latitude: 2 × 0.017453292 × 6,371,000 / 2 metres.
    const float twoDegrees = 2.0f * 0.017453292f * 6371000.0f * 0.5f;
    const Step steps[] = {
        {{0, 0, 190}, 0.0f},        // 1.9 degrees north: nothing yet
        {{90, 0, 100}, 0.0f},       // 0.9 east and 1.0 north: 1.9 in total, still nothing
        {{0, 0, 200}, twoDegrees},  // 2 degrees north of the start: the whole way at once
        {{0, 0, 210}, twoDegrees},  // counted from there again
    };
    for (const auto& s : steps) {
        GlobeControl::UpdatePlayerPosition(s.Position, pull);
        EXPECT_NEAR(globe.AccumulatedTravel(), s.Metres, 1.0f) << s.Position.z;
    }
    // The shown distance eases towards it by dt × 0.5 per frame.
    App::RunFrame();
    EXPECT_NEAR(GlobeControl::TravelDistance, twoDegrees * (0.5f / 60.0f), 1.0f);
    GlobeControl::TravelDistance = 123456.0f;
    EXPECT_EQ(GameOptions::LevelDistance(), 123);
    // A new level starts from zero at the saved position.
    GlobeControl::Reset();
    EXPECT_EQ(GlobeControl::TravelDistance, 0.0f);
    EXPECT_EQ(globe.AccumulatedTravel(), 0.0f);
    GlobeControl::UpdatePlayerPosition({0, 0, 150}, pull);
    EXPECT_EQ(globe.AccumulatedTravel(), 0.0f);
}

TEST_F(GlobeControlTest, PlacesMarkerCameraAndTrail) {
    GlobeControl& globe = MakeGlobe();
    GlobeTrail& trail = *globe.MarkerTrail;
    EXPECT_FLOAT_EQ(trail.WidthMultiplier, 2.0f);
    EXPECT_FALSE(trail.Emitting);
    SetOrigin(30.0f, 60.0f);
    LandPull pull;
    GlobeControl::UpdatePlayerPosition({0, 0, 0}, pull);
    EXPECT_TRUE(trail.Emitting);
    const glm::vec3 expected = globe.LatLonToVector(30, 60);
    const Transform& marker = globe.Marker->GetTransform();
    const Transform& camera = globe.Camera->GetTransform();
    EXPECT_NEAR(glm::length(marker.LocalPosition() - expected), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(camera.LocalPosition() - expected * 3.0f), 0.0f, 1e-5f);
    // The camera looks at the globe's centre.
    const glm::vec3 toCentre = glm::normalize(globe.GetTransform().Position() - camera.Position());
    EXPECT_NEAR(glm::dot(camera.Forward(), toCentre), 1.0f, 1e-4f);
    App::RunFrame();
    EXPECT_FALSE(trail.Points().empty());
}

TEST_F(GlobeControlTest, SaveSnapsThePositionIntoTheProfile) {
    GlobeControl& globe = MakeGlobe();
    globe.Latitude = 12.6f;
    globe.Longitude = 371.4f;
    GlobeControl::Save();
    EXPECT_FLOAT_EQ(GameOptions::Latitude(), 15.0f);
    EXPECT_FLOAT_EQ(GameOptions::Longitude(), 370.0f);
    EXPECT_FLOAT_EQ(Preferences::Store().GetFloat("Longitude"), 370.0f);
}

TEST_F(GlobeControlTest, WithoutAGlobeNothingIsLandAndNothingPulls) {
    LandPull pull{true, {1, 2, 3}};
    GlobeControl::UpdatePlayerPosition({500, 0, 500}, pull);
    EXPECT_TRUE(pull.Active);  // untouched
    EXPECT_FALSE(GlobeControl::InsideLand(5, 5));
    GlobeControl::Save();
    GlobeControl::Reset();
    EXPECT_EQ(GlobeLink::Get(), nullptr);

    GlobeControl& globe = MakeGlobe();
    EXPECT_NE(GlobeLink::Get(), nullptr);
    Object::Destroy(&globe.GetGameObject());
    App::RunFrame();
    EXPECT_EQ(GlobeLink::Get(), nullptr);
    EXPECT_FALSE(GlobeControl::InsideLand(5, 5));
    EXPECT_EQ(GameOptions::LevelDistance(), 0);
}

}  // namespace
}  // namespace shark
