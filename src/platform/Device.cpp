/*
 * Answers what the game asks about its machine: network reachability, calendar time, and
 * application identity. Reachability and time each go through a replaceable object held in a
 * function-local slot, and the static Device methods forward to whatever is installed there. A
 * system probe lists network addresses and ReachabilityOf reduces them to one answer; a clock
 * supplies UTC and an offset, which LocalNow adds before converting to a civil date. Both Reset
 * methods are registered with Statics and restore the start values.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <ctime>

#ifdef __EMSCRIPTEN__
// A page sees no network interfaces; the browser says whether it is online.
#include <emscripten.h>
#elif __has_include(<ifaddrs.h>)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define SHARK_HAS_IFADDRS 1
#endif

#include "platform/BuildInfo.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
// A function-local static is built at first use, so the slot is ready even for a caller running
// during static initialisation.
std::unique_ptr<INetworkProbe>& NetworkProbeSlot() {
    static std::unique_ptr<INetworkProbe> probe;
    return probe;
}

std::unique_ptr<IWallClock>& WallClockSlot() {
    static std::unique_ptr<IWallClock> clock = std::make_unique<SystemWallClock>();
    return clock;
}

Statics::Registrar regDevice("Device", &Device::Reset);
Statics::Registrar regApp("Application", &Application::Reset);

// Division rounding down, where C++ rounds toward zero. For second -1, FloorDiv(-1, 86400) is -1,
// leaving 86399 seconds: 23:59:59 on 1969-12-31.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

// Asked afresh on each call, so a daylight-saving change during a run shows up in the offset.
std::int64_t SystemWallClock::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

std::chrono::system_clock::time_point FrameWallClock::UtcNow() const {
    return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(Time::RealtimeSinceStartup()));
}

LocalDateTime CivilFromUnixSeconds(std::int64_t seconds) {
    // Howard Hinnant's days-to-civil algorithm.
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t secs = seconds - days * 86400;
    // Counts days from 0000-03-01. Starting years in March puts the leap day last, so month
    // lengths follow one formula.
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March = 0. Day 0 since 1970 gives doe 135080, yoe 369, doy 306 and mp 10:
    // January 1, and the year is 369 + 1600 + 1 = 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.Year = static_cast<int>(yoe + era * 400 + (t.Month <= 2));
    t.Hour = static_cast<int>(secs / 3600);
    t.Minute = static_cast<int>(secs / 60 % 60);
    t.Second = static_cast<int>(secs % 60);
    t.DayOfWeek = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    return t;
}

NetworkReachability ReachabilityOf(std::span<const NetworkAddress> addresses) {
    for (const NetworkAddress& a : addresses)
        if (a.Up && a.Running && !a.Loopback && a.IpAddress) return NetworkReachability::ViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

std::vector<NetworkAddress> SystemNetworkProbe::Addresses() {
    std::vector<NetworkAddress> list;
#ifdef SHARK_HAS_IFADDRS
    ifaddrs* head = nullptr;
    // On failure the list stays empty, which ReachabilityOf reads as not reachable.
    if (getifaddrs(&head) != 0) return list;
    for (const ifaddrs* i = head; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr; AF_UNSPEC then leaves IpAddress
        // false.
        const int family = i->ifa_addr ? i->ifa_addr->sa_family : AF_UNSPEC;
        list.push_back(NetworkAddress{i->ifa_name ? i->ifa_name : "", (i->ifa_flags & IFF_UP) != 0,
                                      (i->ifa_flags & IFF_RUNNING) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0,
                                      family == AF_INET || family == AF_INET6});
    }
    freeifaddrs(head);
#elif defined(__EMSCRIPTEN__)
    const bool online = EM_ASM_INT({ return (typeof navigator == "undefined" || navigator.onLine) ? 1 : 0; }) != 0;
    list.push_back(NetworkAddress{"browser", online, online, false, true});
#endif
    return list;
}

NetworkReachability Device::Reachability() {
    if (const auto& probe = NetworkProbeSlot()) return probe->Reachability();
    return _reachability;
}

void Device::SetReachability(NetworkReachability r) {
    // The probe must go, since Reachability prefers it over the stored value.
    NetworkProbeSlot().reset();
    _reachability = r;
}

void Device::UseNetworkProbe(std::unique_ptr<INetworkProbe> probe) {
    NetworkProbeSlot() = std::move(probe);
}

void Device::UseWallClock(std::unique_ptr<IWallClock> clock) {
    // The slot is never left null, because WallClock dereferences it unchecked. References
    // obtained from WallClock earlier dangle once the clock is replaced.
    WallClockSlot() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

IWallClock& Device::WallClock() { return *WallClockSlot(); }

LocalDateTime Device::LocalNow() {
    const IWallClock& c = WallClock();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(c.UtcNow().time_since_epoch()).count();
    return CivilFromUnixSeconds(secs + c.UtcOffsetSeconds());
}

void Device::Reset() {
    _supportsInstancing = true;
    _reachability = NetworkReachability::NotReachable;
    NetworkProbeSlot().reset();
    UseWallClock(nullptr);
}

std::string Application::Version() { return SHARK_VERSION; }
std::string Application::Identifier() { return SHARK_APP_IDENTIFIER; }

std::string Application::EngineVersion() {
    SDL_version v;
    // Reports the SDL library linked at run time, which can differ from the headers compiled
    // against.
    SDL_GetVersion(&v);
    return std::string(SHARK_ENGINE_NAME " " SHARK_VERSION " (SDL ") + std::to_string(v.major) + "." +
           std::to_string(v.minor) + "." + std::to_string(v.patch) + ")";
}

void Application::Reset() {
    _targetFrameRate = -1;
    _quitRequested = false;
    // Must return to zero, as Quit(int) keeps an earlier non-zero code.
    _exitCode = 0;
}

}  // namespace shark
