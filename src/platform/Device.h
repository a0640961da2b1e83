#pragma once
// Device and application information: what the game asks of the machine it runs on.

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace shark {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct LocalDateTime {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    int DayOfWeek = 0;  // 0 = Sunday
};

// Calendar time. Substituted in tests and in headless runs that must not depend on the day they run.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Local time = UTC + this many seconds.
    virtual std::int64_t UtcOffsetSeconds() const = 0;
};

class SystemWallClock : public IWallClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
    std::int64_t UtcOffsetSeconds() const override;
};

class FixedWallClock : public IWallClock {
public:
    explicit FixedWallClock(std::chrono::system_clock::time_point now, std::int64_t offsetSeconds = 0)
        : _now(now), _offset(offsetSeconds) {}
    std::chrono::system_clock::time_point UtcNow() const override { return _now; }
    std::int64_t UtcOffsetSeconds() const override { return _offset; }
    void Set(std::chrono::system_clock::time_point now) { _now = now; }
    void Advance(std::chrono::system_clock::duration d) { _now += d; }

private:
    std::chrono::system_clock::time_point _now;
    std::int64_t _offset;
};

// Calendar time that starts at a given moment and moves on with the frame clock (Time): runs on the
// fixed 60 Hz clock then see the same dates every time, and a seeded headless run writes the same
// profile.
class FrameWallClock : public IWallClock {
public:
    explicit FrameWallClock(std::chrono::system_clock::time_point start) : _start(start) {}
    std::chrono::system_clock::time_point UtcNow() const override;
    std::int64_t UtcOffsetSeconds() const override { return 0; }

private:
    std::chrono::system_clock::time_point _start;
};

// One entry of the machine's interface list; an interface appears once per address it carries
// (the link-level entry has no IP address).
struct NetworkAddress {
    std::string Interface;
    bool Up = false;
    bool Running = false;  // carrier or association present
    bool Loopback = false;
    bool IpAddress = false;  // IPv4 or IPv6
};

// Reachable when any interface other than loopback is up, has a link and holds an IP address. A
// desktop cannot tell a phone's carrier data from a local network: everything counts as local.
NetworkReachability ReachabilityOf(std::span<const NetworkAddress> addresses);

// Where Device::Reachability comes from. Asked each time, so a machine that goes offline mid-run says so
// at the next level start.
class INetworkProbe {
public:
    virtual ~INetworkProbe() = default;
    virtual NetworkReachability Reachability() const = 0;
};

// The machine's own interfaces (getifaddrs). A browser build answers from the page's online flag
// instead; a build with neither says not reachable.
class SystemNetworkProbe : public INetworkProbe {
public:
    NetworkReachability Reachability() const override { return ReachabilityOf(Addresses()); }
    static std::vector<NetworkAddress> Addresses();
};

class Device {
public:
    // Set by the renderer once it knows; headless runs draw nothing and claim support.
    static bool SupportsInstancing() { return _supportsInstancing; }
    static void SetSupportsInstancing(bool v) { _supportsInstancing = v; }

    // The installed probe's answer; without one (the start state, until App::Start asks the machine)
    // the value last set, at first not reachable.
    static NetworkReachability Reachability();
    // A fixed answer in place of any probe (tests, and platforms that are told rather than asked).
    static void SetReachability(NetworkReachability r);
    // Null drops the probe and falls back to the set value.
    static void UseNetworkProbe(std::unique_ptr<INetworkProbe> probe);

    static void UseWallClock(std::unique_ptr<IWallClock> clock);
    static IWallClock& WallClock();
    static std::chrono::system_clock::time_point UtcNow() { return WallClock().UtcNow(); }
    static LocalDateTime LocalNow();

    static void Reset();

private:
    static inline bool _supportsInstancing = true;
    static inline NetworkReachability _reachability = NetworkReachability::NotReachable;
};

class Application {
public:
    static std::string Version();
    static std::string Identifier();
    // Engine name, its version and the SDL it runs on, e.g. "SharkEngine 0.1.0 (SDL 2.26.5)".
    static std::string EngineVersion();

    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Asks the frame loop to stop after the current frame.
    static void Quit() { _quitRequested = true; }
    // The same, and the process ends with `exitCode` (the first non-zero one asked for wins).
    static void Quit(int exitCode) {
        _quitRequested = true;
        if (_exitCode == 0) _exitCode = exitCode;
    }
    static bool QuitRequested() { return _quitRequested; }
    static int ExitCode() { return _exitCode; }

    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline bool _quitRequested = false;
    static inline int _exitCode = 0;
};

// Civil date from days since 1970-01-01 (proleptic Gregorian).
LocalDateTime CivilFromUnixSeconds(std::int64_t seconds);

}  // namespace shark
