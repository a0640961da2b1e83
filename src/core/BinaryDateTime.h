#pragma once
// The moment text kept under "OpenSysTime": a signed 64-bit integer in decimal. Its low 62 bits count
// 100-ns ticks since 0001-01-01 00:00; bit 63 set means the moment was taken as local time and the ticks
// are universal time. Profiles written by earlier builds of the game use this layout, so it stays
// bit-exact. The other two kinds (bit 62 = universal, neither bit = plain local ticks) are read too.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shark {

namespace BinaryDateTime {

inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerHour = 3600 * TicksPerSecond;
// 1970-01-01 00:00 counted from 0001-01-01 00:00.
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31.
inline constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

std::int64_t UtcTicks(std::chrono::system_clock::time_point utc);

// The text for a local moment whose universal time is `utcTicks`.
std::string EncodeLocal(std::int64_t utcTicks);

// Universal-time ticks of the moment in `text`, or nothing when the text is not a 64-bit decimal integer
// or names a moment outside 0001 … 9999. `utcOffsetSeconds` turns plain local ticks into universal time.
std::optional<std::int64_t> DecodeUtcTicks(std::string_view text, std::int64_t utcOffsetSeconds);

}  // namespace BinaryDateTime

}  // namespace shark
