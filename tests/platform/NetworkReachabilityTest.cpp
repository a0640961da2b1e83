// Whether the device can reach a network: read from the machine once the app starts, and settable by
// tests to either answer.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TempDir.h"
#include "platform/App.h"
#include "platform/Device.h"

using namespace shark;

namespace {

// A machine whose network the test switches on and off.
struct SwitchedProbe final : INetworkProbe {
    explicit SwitchedProbe(NetworkReachability& answer) : Answer(answer) {}
    NetworkReachability Reachability() const override { return Answer; }
    // A reference, so the test can change the answer after the probe has been handed to Device.
    // The variable must live as long as the probe is in use.
    NetworkReachability& Answer;
};

// An entry counts as a way out only when it is up, running, not loopback and has an IP address:
// true, true, false, true in the order of the flags.
NetworkAddress Address(const char* name, bool up, bool running, bool loopback, bool ip) {
    return NetworkAddress{name, up, running, loopback, ip};
}

}  // namespace

TEST(NetworkReachability, AnyInterfaceUpWithAnAddressOtherThanLoopbackReachesTheNetwork) {
    // Has every flag set, so only the loopback flag can keep it from counting. It stands beside
    // the other interfaces to show that it neither helps nor hides them.
    const auto lo = Address("lo", true, true, true, true);
    const struct {
        const char* Label;
        std::vector<NetworkAddress> Addresses;
        NetworkReachability Expected;
    } cases[] = {
        {"no interfaces at all", {}, NetworkReachability::NotReachable},
        {"loopback only", {lo}, NetworkReachability::NotReachable},
        {"wired and up",
         {lo, Address("eth0", true, true, false, true)},
         NetworkReachability::ViaLocalAreaNetwork},
        {"switched off", {lo, Address("eth0", false, false, false, true)}, NetworkReachability::NotReachable},
        {"up without a cable",
         {lo, Address("eth0", true, false, false, true)},
         NetworkReachability::NotReachable},
        {"up but no address yet",
         {lo, Address("wlan0", true, true, false, false)},
         NetworkReachability::NotReachable},
        // An interface is listed once per address: its link-level entry carries no IP address.
        {"one of several entries has an address",
         {lo, Address("wlan0", true, true, false, false), Address("wlan0", true, true, false, true)},
         NetworkReachability::ViaLocalAreaNetwork},
        {"a down one beside an up one",
         {lo, Address("ifb0", false, false, false, false), Address("eth0", true, true, false, true)},
         NetworkReachability::ViaLocalAreaNetwork},
    };
    // One qualifying entry is enough, whatever else is listed; the label names the row that fails.
    for (const auto& c : cases) EXPECT_EQ(ReachabilityOf(c.Addresses), c.Expected) << c.Label;
}

TEST(NetworkReachability, FollowsTheMachineLiveAndTestsCanSetEitherAnswer) {
    NetworkReachability answer = NetworkReachability::ViaLocalAreaNetwork;
    // Device takes ownership of the probe, while the local variable goes on steering its answer.
    Device::UseNetworkProbe(std::make_unique<SwitchedProbe>(answer));
    EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaLocalAreaNetwork);
    answer = NetworkReachability::NotReachable;
    // No refresh was asked for in between, so the probe is consulted again on a later read and its
    // first answer is not kept.
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);

    // A value set by hand stands instead of the machine's, both ways.
    answer = NetworkReachability::ViaLocalAreaNetwork;
    // The probe answers reachable at this point, so NotReachable can only come from the value set
    // by hand.
    Device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    Device::SetReachability(NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaCarrierDataNetwork);

    // The probe would still say ViaLocalAreaNetwork, so NotReachable shows that Reset dropped the
    // probe as well as the value set by hand. It also ends Device's use of the local variable
    // before that goes out of scope.
    Device::Reset();
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
}

TEST(NetworkReachability, TheStartedAppAsksTheMachine) {
    TempDir profile;
    AppConfig config;
    config.Headless = true;
    // With no frames to play, the run only starts and ends, which is all this needs.
    config.Frames = 0;
    config.ProfileFolder = profile.Path();
    App app(config);
    app.Run();
    // The expected answer is worked out from this machine's own interfaces, so the test does not
    // depend on having a network.
    EXPECT_EQ(Device::Reachability(), ReachabilityOf(SystemNetworkProbe::Addresses()));
}
