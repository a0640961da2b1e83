/*
 * Converts between clock time, tick counts and the decimal text of a saved moment. Encoding writes
 * the local kind; decoding brings all kinds to universal ticks and refuses what lies too far out
 * of range.
 */
#include "core/BinaryDateTime.h"

#include <charconv>

namespace shark::BinaryDateTime {

namespace {
constexpr std::uint64_t LocalFlag = 0x8000000000000000ULL;
constexpr std::uint64_t UtcFlag = 0x4000000000000000ULL;
constexpr std::uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFULL;
// A local moment in the first day whose universal time falls before 0001-01-01 wraps around this.
constexpr std::int64_t TicksCeiling = 0x4000000000000000LL;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
}  // namespace

std::int64_t UtcTicks(std::chrono::system_clock::time_point utc) {
    const auto since =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(
            utc.time_since_epoch());
    return UnixEpochTicks + since.count();
}

std::string EncodeLocal(std::int64_t utcTicks) {
    std::int64_t ticks = utcTicks;
    // A tick count of -1 becomes 0x3FFFFFFFFFFFFFFF, which fits the 62 bits; decoding reverses
    // this.
    if (ticks < 0) ticks += TicksCeiling;
    const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & TicksMask) | LocalFlag;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> DecodeUtcTicks(std::string_view text, std::int64_t utcOffsetSeconds) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, value);
    // Empty text, trailing characters and overflow all give nothing.
    if (ec != std::errc() || p != end || begin == end) return std::nullopt;

    const auto bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
    if (bits & LocalFlag) {
        // Only the top day of the range is read as negative; real dates lie far below it.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    } else if (!(bits & UtcFlag)) {
        // At two hours ahead, 7200 seconds, this takes off 72,000,000,000 ticks.
        ticks -= utcOffsetSeconds * TicksPerSecond;
    }
    if (ticks < -TicksPerDay || ticks > MaxTicks + TicksPerDay) return std::nullopt;
    return ticks;
}

}  // namespace shark::BinaryDateTime
