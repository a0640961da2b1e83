/*
 * Checks the conversion of Unix seconds to calendar fields, the replaceable wall clock with its
 * offset, and the strings and network state that the application reports.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"

using namespace shark;

TEST(Device, CivilDatesFromUnixSeconds) {
    struct Case {
        std::int64_t Seconds;
        int Y, M, D, h, m, s, Dow;
    };
    // The weekday counts from Sunday as 0, so Thursday 1 January 1970 is 4. Negative seconds must
    // round down: -1 is the last second of 1969.
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4},
        {951782400, 2000, 2, 29, 0, 0, 0, 2},
        {1798761599, 2026, 12, 31, 23, 59, 59, 4},
        {-1, 1969, 12, 31, 23, 59, 59, 3},
        {-62135596800, 1, 1, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const LocalDateTime t = CivilFromUnixSeconds(c.Seconds);
        EXPECT_EQ((std::vector<int>{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.DayOfWeek}),
                  (std::vector<int>{c.Y, c.M, c.D, c.h, c.m, c.s, c.Dow}))
            << c.Seconds;
    }
}

TEST(Device, LocalTimeFollowsTheWallClockAndItsOffset) {
    using namespace std::chrono;
    // The clock stands at 23:59 UTC on 1 January; an offset of 3600 seconds makes it 00:59 on the
    // 2nd.
    Device::UseWallClock(std::make_unique<FixedWallClock>(system_clock::time_point(seconds(86400 - 60)), 3600));
    const LocalDateTime t = Device::LocalNow();
    EXPECT_EQ(t.Day, 2);
    EXPECT_EQ(t.Hour, 0);
    EXPECT_EQ(t.Minute, 59);
    Device::Reset();
    EXPECT_NEAR(duration_cast<seconds>(Device::UtcNow() - system_clock::now()).count(), 0, 5);
}

TEST(Device, ApplicationInformationComesFromTheBuild) {
    EXPECT_FALSE(Application::Version().empty());
    EXPECT_EQ(Application::Identifier(), "com.sharkstudio.shark");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(Application::EngineVersion().rfind("SharkEngine " + Application::Version() + " (SDL 2.", 0), 0u);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
}
