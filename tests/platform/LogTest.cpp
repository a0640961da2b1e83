/*
 * Checks that log captures see the lines written during their lifetime, nested ones included, and
 * that stderr output can be switched on and off.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace shark;

TEST(Log, CaptureSinksSeeEveryLineWhileTheyLive) {
    Log::Info("[game] before");
    {
        LogCapture outer;
        Log::Info(Str("[game] init: ", 1, "/", 2.5));
        {
            LogCapture inner;
            Log::Warning("[ads] banner");
            Log::Error("[ga] failed");
            EXPECT_EQ(inner.Lines(), (std::vector<std::string>{"[ads] banner", "[ga] failed"}));
        }
        Log::Info("[game] after inner");
        // The inner capture does not take lines from the outer one, which holds its own two and
        // the inner two.
        EXPECT_EQ(outer.Lines().size(), 4u);
        EXPECT_EQ(outer.Lines()[0], "[game] init: 1/2.5");
        EXPECT_TRUE(outer.Contains("[ads]"));
        EXPECT_EQ(outer.Count("[game]"), 2);
        // The search starts at index 1, so it passes over the match at 0 and finds the one at 3.
        EXPECT_EQ(outer.Find("[game]", 1), 3);
        EXPECT_EQ(outer.Find("[boss]"), -1);
        EXPECT_FALSE(outer.Contains("before"));
    }
}

TEST(Log, StderrCarriesLevelsAndCanBeSilenced) {
    Log::SetStderr(true);
    testing::internal::CaptureStderr();
    Log::Info("[main] one");
    Log::Error("[main] two");
    Log::SetStderr(false);
    Log::Info("[main] three");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[main] one\nerror: [main] two\n");
}
