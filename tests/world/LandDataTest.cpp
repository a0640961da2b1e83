// The shipped coastlines (resources/geo/land.json and its packed copy land.bin) against places everybody
// knows, and the land command that designers use to ask about a point.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "LandCommand.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "world/GlobeLand.h"

namespace shark {
namespace {

// The root is set on each call, before the load, because the path given to Load is relative to it
// and another test may have left a different root. The result can be null, so a test asserts it
// before reading through it.
std::shared_ptr<const GlobeLand> ShippedLand() {
    Resources::SetRoot(SHARK_RESOURCES);
    return GlobeLand::Load("geo/land");
}

// Degrees, with north and east positive: London's -0.128 is just west of Greenwich. Land is the
// answer expected at this longitude and at whole turns from it.
struct Place {
    const char* Name;
    float Lat, Lon;
    bool Land;
};

// The rows near 180 and -180 probe both sides of the seam, where a ring may be stored on one side
// only. The Caspian row needs a hole in a coastline to count as sea.
const Place Places[] = {
    {"London", 51.507f, -0.128f, true},
    {"Cairo", 30.044f, 31.236f, true},
    {"Moscow", 55.756f, 37.617f, true},
    {"Beijing", 39.904f, 116.407f, true},
    {"Sydney, inland", -33.87f, 151.0f, true},
    {"Denver", 39.739f, -104.99f, true},
    {"Sao Paulo", -23.55f, -46.633f, true},
    {"Chukotka, west of the antimeridian", 67.0f, 175.0f, true},
    {"Chukotka, east of it", 66.0f, -172.0f, true},
    {"South Pole", -89.9f, 0.0f, true},
    {"Antarctica at the seam", -85.0f, 179.99f, true},
    {"Antarctica at the seam, other side", -85.0f, -179.99f, true},
    {"mid Pacific", 0.0f, -140.0f, false},
    {"North Pacific near the antimeridian", 40.0f, 179.9f, false},
    {"South Atlantic", -30.0f, -20.0f, false},
    {"Indian Ocean", -10.0f, 80.0f, false},
    {"North Atlantic", 42.0f, -45.0f, false},
    {"Mediterranean", 35.0f, 18.0f, false},
    {"Caspian Sea, a hole in Eurasia", 41.5f, 50.5f, false},
    {"North Pole, the Arctic Ocean", 89.5f, 0.0f, false},
    {"Southern Ocean", -60.0f, -100.0f, false},
    // The landmark cells: Bermuda's designed cell is sea and keeps it; Atlantis's designed cell lies in
    // the Moroccan Atlas, so the city is built in the next chunk cell west, off Agadir (Landmarks.h).
    {"Bermuda landmark cell", 25.0f, -75.0f, false},
    {"Atlantis designed cell", 30.0f, -5.0f, true},
    {"Atlantis built cell", 30.0f, -10.0f, false},
};

TEST(LandData, KnownPlacesAreLandOrSeaAtEveryTurn) {
    const auto land = ShippedLand();
    ASSERT_TRUE(land);
    // Guards against a file that loads but holds only a few rings, which the sea rows alone would
    // not notice.
    EXPECT_GT(land->Polygons().size(), 1000u);
    // Three turns take 179.99 to 1259.99, where neighbouring floats lie about 0.00012 degrees
    // apart, well below the 0.01 degree land margin.
    for (const Place& p : Places)
        for (const float turn : {0.0f, 360.0f, -360.0f, 1080.0f})
            EXPECT_EQ(land->InsideLand(p.Lat, p.Lon + turn), p.Land) << p.Name << " at +" << turn;
}

TEST(LandData, LandCommandPrintsOneAnswerPerPointAndRejectsBadPoints) {
    const auto land = ShippedLand();
    ASSERT_TRUE(land);
    std::ostringstream out, err;
    // The last two points are the poles at the extreme longitudes, so both limits are inclusive,
    // and Cairo's leading plus sign must parse.
    EXPECT_EQ(
        RunLandCommand(*land, {"51.507,-0.128", "0,-140", "+30.044,31.236", "90,180", "-90,-180"}, out, err),
        0);
    EXPECT_EQ(out.str(), "true\nfalse\ntrue\nfalse\ntrue\n");
    // The first five fail as text, "nan" included although number parsers commonly accept it. The
    // other four are numbers out of range: 391.236 is Cairo's 31.236 plus one turn, which
    // InsideLand would take but the command refuses.
    const struct {
        const char* Point;
        const char* Why;
    } bad[] = {
        {"51.5", "is not LAT,LON in degrees"},
        {"x,1", "is not LAT,LON in degrees"},
        {"1,2,3", "is not LAT,LON in degrees"},
        {"1,", "is not LAT,LON in degrees"},
        {"1,nan", "is not LAT,LON in degrees"},
        {"91,0", "latitude 91 is outside -90 to 90 degrees"},
        {"-90.5,10", "latitude -90.5 is outside -90 to 90 degrees"},
        {"0,181", "longitude 181 is outside -180 to 180 degrees"},
        {"0,391.236", "longitude 391.236 is outside -180 to 180 degrees"},
    };
    for (const auto& c : bad) {
        std::ostringstream o, e;
        // A valid point comes first, so the empty output shows that one bad point stops the
        // answers for the good ones too.
        EXPECT_EQ(RunLandCommand(*land, {"0,0", c.Point}, o, e), 2) << c.Point;
        EXPECT_EQ(o.str(), "") << c.Point;
        EXPECT_NE(e.str().find(std::string("\"") + c.Point + "\""), std::string::npos) << e.str();
        EXPECT_NE(e.str().find(c.Why), std::string::npos) << e.str();
    }
}

TEST(LandData, MissingFileIsReportedOnce) {
    Resources::SetRoot(SHARK_RESOURCES);
    // Capturing starts before the first load, since that is the one expected to write the report.
    LogCapture log;
    EXPECT_FALSE(GlobeLand::Load("geo/no-such-land"));
    EXPECT_FALSE(GlobeLand::Load("geo/no-such-land"));
    EXPECT_EQ(log.Count("no-such-land"), 1);
}

// The game reads the packed coastlines (resources/geo/land.bin) before the JSON: they must be the same
// rings, bit for bit, or land would move.
TEST(LandData, ThePackedFileHoldsExactlyTheRingsOfTheJson) {
    const auto json = Resources::LoadJson("geo/land");
    ASSERT_TRUE(json);
    std::string problem;
    const auto fromJson = GlobeLand::FromJson(*json, problem);
    ASSERT_TRUE(fromJson);
    // Read directly rather than through Load, so each format goes through its own reader and
    // neither can stand in for the other.
    const auto packed = ReadFile(std::filesystem::path(SHARK_RESOURCES) / "geo" / "land.bin");
    ASSERT_TRUE(packed) << "resources/geo/land.bin is missing: build the land-update target";
    const auto fromPack = GlobeLand::FromBinary(*packed, problem);
    ASSERT_TRUE(fromPack) << problem;
    ASSERT_EQ(fromPack->Polygons().size(), fromJson->Polygons().size());
    for (std::size_t r = 0; r < fromJson->Polygons().size(); ++r) {
        const auto& a = fromJson->Polygons()[r].Points;
        const auto& b = fromPack->Polygons()[r].Points;
        ASSERT_EQ(a.size(), b.size()) << "ring " << r;
        // Comparing bytes is stricter than comparing floats, for which 0.0 equals -0.0. The sizes
        // must already match, or memcmp would read past the shorter ring.
        ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec2)), 0) << "ring " << r;
    }
    EXPECT_EQ(ShippedLand()->PointCount(), fromJson->PointCount());
}

TEST(LandData, APackedFileCutShortOrForeignIsRefused) {
    // The empty second ring checks that a ring without points still takes its place in the file
    // and comes back.
    const std::vector<GlobePolygons> rings = {{{{1.0f, 2.0f}, {3.0f, -4.5f}, {0.0f, 0.0f}}}, {{}}};
    const std::string bytes = GlobeLand::ToBinary(rings);
    // Magic, two counts of rings and points, six floats, an empty ring's count: 8 + 4 + 4 + 24 + 4.
    ASSERT_EQ(bytes.size(), 44u);
    std::string problem;
    const auto back = GlobeLand::FromBinary(bytes, problem);
    ASSERT_TRUE(back) << problem;
    ASSERT_EQ(back->Polygons().size(), 2u);
    EXPECT_EQ(back->Polygons()[0].Points, rings[0].Points);
    EXPECT_TRUE(back->Polygons()[1].Points.empty());
    // The cuts follow the layout above: 10 bytes end inside the ring count (bytes 8 to 11), 36
    // leave 20 of the 24 coordinate bytes, and 41 leave one byte of the last count.
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "not a packed land file"},
        {"another file", "{\"rings\": []}", "not a packed land file"},
        {"no ring count", bytes.substr(0, 10), "cut short"},
        {"a point missing", bytes.substr(0, 36), "cut short"},
        {"the last ring's count missing", bytes.substr(0, 41), "cut short"},
        {"bytes after the end", bytes + "x", "bytes after the last ring"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GlobeLand::FromBinary(c.bytes, problem)) << c.what;
        // The string is shared by all cases and compared whole, so each refusal must replace the
        // earlier message, not append to it.
        EXPECT_EQ(problem, c.why) << c.what;
    }
}

}  // namespace
}  // namespace shark
