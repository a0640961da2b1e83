// The real program, headless, on a profile saved one chunk away from a landmark: a script starts the
// day and holds a steering key until the shark has swum into the next chunk cell. The landmark is
// there, its card opens on the screen flow, and the lost city leaves "FoundAtlantis" in the profile on
// disk (what the "ancient" skin asks for).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "app/GameProcess.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {

struct Voyage {
    const char* Name;
    float Latitude, Longitude;  // the saved position, on the 5-degree chunk grid
    const char* Key;            // towards the landmark's cell, 5 degrees (one chunk, 500 units) away
    const char* Card;           // what the landmark's card says
    bool FindsAtlantis;
};

TEST(LandmarkVoyage, TheSharkSwimsToEachLandmarkAndFindsIt) {
    const Voyage voyages[] = {
        // Atlantis's designed cell (30, -5) is in the Atlas; it is built off Agadir, at (30, -10).
        {"Atlantis", 30.0f, -15.0f, "right", "The Ancient Lost City of Atlantis Found", true},
        {"Bermuda", 25.0f, -70.0f, "left", "The Bermuda Triangle Found", false},
    };
    for (const Voyage& v : voyages) {
        SCOPED_TRACE(v.Name);
        TempDir profile;
        {
            SqlitePreferenceStore store(profile.Path());
            ASSERT_TRUE(store.IsOpen());
            // Day 3: past the empty first day, and too early for hunters to get in the way.
            store.SetInt("Mission", 2);
            store.SetFloat("Latitude", v.Latitude);
            store.SetFloat("Longitude", v.Longitude);
        }
        const auto script = profile.Path() / "voyage.txt";
        // About 9 s of swimming reach the cell's centre; the card stays up for a few seconds after.
        std::ofstream(script) << "wait-screen Menu 30\n"
                                 "wait 2\n"
                                 "tap UI/MainContainer/Menu/StartButton\n"
                                 "wait-screen InGame 10\n"
                              << "key " << v.Key << " 10\n"
                              << "expect-text UI/Mission/Short " << v.Card << "\n"
                              << "quit\n";
        const apptest::RunResult run =
            apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + script.string() + "\"");
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_EQ(run.Output.find("<color=#FF0000>[atlantis]</color> Visit lost city of Atlantis") !=
                      std::string::npos,
                  v.FindsAtlantis)
            << run.Output;
        SqlitePreferenceStore store(profile.Path());
        EXPECT_EQ(store.GetInt("FoundAtlantis", 0), v.FindsAtlantis ? 1 : 0);
    }
}

}  // namespace
