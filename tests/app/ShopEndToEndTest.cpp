// The real program in the skin shop, headless, on a profile prepared beforehand: a Common skin bought
// with coins, worn into the next level; a game killed while the shop draws its skin; a profile naming
// a skin that does not exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {

const char* const Shop = "UI/MainContainer/Shop";

// The Common page as the game scene has it.
const std::vector<std::string> CommonSkins = {"shark",      "hammerhead", "bonnethead",
                                              "tigershark", "foxshark",   "threshershark",
                                              "sawfish",    "whaleshark", "megalodon"};

void OwnAllCommonBut(SqlitePreferenceStore& store, const std::vector<std::string>& locked) {
    for (const std::string& id : CommonSkins)
        if (std::find(locked.begin(), locked.end(), id) == locked.end() && id != "shark")
            store.SetInt("Skin_" + id, 1);
}

std::string ProgramPath() {
    const char* bin = std::getenv("SHARK_BIN_DIR");
    return std::string(bin ? bin : ".") + "/shark";
}

// The game as a child process whose output is read line by line; Kill() ends it with SIGKILL, as the
// system does with an app swiped away.
class Child {
public:
    Child(const std::filesystem::path& profile, const std::filesystem::path& script) {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            const std::string program = ProgramPath(), dir = profile.string(), file = script.string();
            execl(program.c_str(), program.c_str(), "--headless", "--profile", dir.c_str(), "--frames",
                  "20000", "--script", file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        _out = fds[0];
    }
    ~Child() {
        Kill();
        if (_out >= 0) close(_out);
    }

    // Reads until a line containing `text` has come (true) or the program ended first.
    bool WaitFor(const std::string& text) {
        for (;;) {
            if (const auto at = _buffer.find(text); at != std::string::npos) {
                _buffer.erase(0, at + text.size());
                return true;
            }
            char chunk[4096];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) return false;
            _buffer.append(chunk, static_cast<std::size_t>(n));
            Output.append(chunk, static_cast<std::size_t>(n));
        }
    }
    void Kill() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    std::string Output;

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
};

}  // namespace

// Coins put in the profile beforehand buy the one locked Common skin; the player picks the shark and
// then the new skin again, closes the shop and starts the day wearing it.
TEST(ShopEndToEnd, ACommonSkinBoughtWithCoinsIsWornInTheNextLevel) {
    TempDir profile;
    {
        SqlitePreferenceStore store(profile.Path());
        ASSERT_TRUE(store.IsOpen());
        OwnAllCommonBut(store, {"whaleshark"});
        store.SetInt("Coins", 80000);  // eight of nine owned: the last one costs 75000
    }
    const auto file = profile.Path() / "script.txt";
    const std::string shop = Shop, common = shop + "/Pages/Content/Common/";
    std::ofstream(file) << "wait-screen Menu 30\n"
                           "wait 1\n"
                           "tap UI/MainContainer/Menu/ShopButton\n"
                           "wait-screen Shop 10\n"
                           "expect-text "
                        << shop
                        << "/PriceBox/Price 75000\n"
                           "tap "
                        << shop
                        << "/Unlock\n"
                           "wait 2\n"
                           "tap "
                        << common
                        << "shark\n"
                           "wait 0.5\n"
                           "tap "
                        << common
                        << "whaleshark\n"
                           "wait 0.5\n"
                           "tap "
                        << shop
                        << "/Close\n"
                           "wait-screen Menu 10\n"
                           "wait 1\n"
                           "tap UI/MainContainer/Menu/StartButton\n"
                           "wait-screen InGame 10\n"
                           "wait 1\n"
                           "quit\n";
    const apptest::RunResult run =
        apptest::RunGame(profile.Path(), "--frames 20000 --script \"" + file.string() + "\"", false);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("[shop] bought whaleshark for 75000"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("[player] skin:whaleshark"), std::string::npos) << run.Output;
    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetString("FishSkin"), "whaleshark");
    EXPECT_EQ(store.GetInt("Skin_whaleshark"), 1);
    EXPECT_EQ(store.GetInt("Coins"), 5000);
}

// Killed at any moment of the draw, the profile has the skin paid and owned, or neither.
TEST(ShopEndToEnd, AGameKilledDuringTheDrawHasPaidAndOwnedOrNeither) {
    struct Case {
        const char* KillAfter;  // the line the kill waits for
        int ExtraMicroseconds;  // then this long
    };
    const Case cases[] = {
        {"[shop] lottery over", 0},     {"[shop] lottery over", 20000}, {"[shop] lottery over", 40000},
        {"[shop] lottery over", 80000}, {"[shop] bought", 0},           {"[shop] bought", 5000},
    };
    const std::vector<std::string> locked = {"tigershark", "foxshark", "sawfish", "megalodon"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.KillAfter << " + " << c.ExtraMicroseconds << " us");
        TempDir profile;
        int price = 0;
        {
            SqlitePreferenceStore store(profile.Path());
            ASSERT_TRUE(store.IsOpen());
            OwnAllCommonBut(store, locked);
            price = 25500;  // five of nine owned
            store.SetInt("Coins", 30000);
        }
        const auto file = profile.Path() / "script.txt";
        std::ofstream(file) << "wait-screen Menu 30\n"
                               "wait 1\n"
                               "tap UI/MainContainer/Menu/ShopButton\n"
                               "wait-screen Shop 10\n"
                               "expect-text "
                            << Shop << "/PriceBox/Price " << price << "\n"
                            << "tap " << Shop << "/Unlock\n"
                            << "wait 30\n";
        {
            Child game(profile.Path(), file);
            ASSERT_TRUE(game.WaitFor(c.KillAfter)) << game.Output;
            if (c.ExtraMicroseconds > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(c.ExtraMicroseconds));
            game.Kill();
        }
        SqlitePreferenceStore store(profile.Path());
        int owned = 0;
        for (const std::string& id : locked) owned += store.GetInt("Skin_" + id) > 0 ? 1 : 0;
        const int coins = store.GetInt("Coins");
        EXPECT_TRUE((coins == 30000 && owned == 0) || (coins == 30000 - price && owned == 1))
            << coins << " coins with " << owned << " new skins";
        if (std::string(c.KillAfter) == "[shop] bought") {
            EXPECT_EQ(owned, 1) << "the sale is written before it is logged";
        }
    }
}

// An edited profile names a skin the game does not have: the shark swims, one line says why, and the
// skins owned stay owned.
TEST(ShopEndToEnd, AnUnknownSkinInTheProfileBecomesTheShark) {
    TempDir profile;
    {
        SqlitePreferenceStore store(profile.Path());
        ASSERT_TRUE(store.IsOpen());
        store.SetString("FishSkin", "narwhal");
        store.SetInt("Skin_worca", 1);
        store.SetInt("Skin_hammerhead", 1);
    }
    const apptest::RunResult run = apptest::RunGame(profile.Path(), "--frames 600");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    int lines = 0;
    for (std::size_t at = run.Output.find("narwhal"); at != std::string::npos;
         at = run.Output.find("narwhal", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1) << run.Output;
    EXPECT_NE(run.Output.find("[player] skin:shark"), std::string::npos) << run.Output;
    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetString("FishSkin"), "shark");
    EXPECT_EQ(store.GetInt("Skin_worca"), 1);
    EXPECT_EQ(store.GetInt("Skin_hammerhead"), 1);
}
