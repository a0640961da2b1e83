/*
 * Runs one set of expectations against the memory and SQLite preference stores, then checks what
 * only the SQLite store promises: values are on disk when a setter returns, survive the death of
 * the process, and do not stop the game when the file or folder is unusable. Durability is tested
 * by opening further stores on the same folder, and once by killing a child process that is
 * writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

using namespace shark;

namespace {
// The contract both stores keep, run against each.
struct StoreMaker {
    const char* Name;
    std::function<std::unique_ptr<IPreferenceStore>(const std::filesystem::path&)> Make;
};

class PreferenceStoreContract : public testing::TestWithParam<StoreMaker> {
protected:
    // Declared before the store because members are built in this order and destroyed in reverse:
    // the folder exists when the store opens and outlives it.
    TempDir _dir;
    std::unique_ptr<IPreferenceStore> _store = GetParam().Make(_dir.Path());
};

// Contains quotes, SQL text, a line break and bytes outside ASCII, so it round-trips only if keys
// are handled as data and not pasted into a statement.
const std::string HostileKey = "Skin_'); DROP TABLE prefs; --\"\n\xc3\xa9";
}  // namespace

TEST_P(PreferenceStoreContract, KindsRoundTripAndMissingOrMismatchedKeysReadAsTheDefault) {
    IPreferenceStore& s = *_store;
    EXPECT_EQ(s.GetInt("Coins"), 0);
    EXPECT_EQ(s.GetInt("Coins", 7), 7);
    EXPECT_EQ(s.GetFloat("Latitude", -20.0f), -20.0f);
    EXPECT_EQ(s.GetString("FishSkin", "shark"), "shark");
    EXPECT_FALSE(s.HasKey("Coins"));

    // The lowest int is written as a difference because 2147483648 does not fit an int, so
    // negating it would not give an int constant.
    s.SetInt("Coins", -2147483647 - 1);
    s.SetFloat("Latitude", 12.345678f);
    // An empty string is a stored value: the read below must give it back, not the default, and
    // HasKey must be true.
    s.SetString("FishSkin", "");
    s.SetString(HostileKey, "x'y\"z");
    EXPECT_EQ(s.GetInt("Coins"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("Latitude"), 12.345678f);
    EXPECT_EQ(s.GetString("FishSkin", "shark"), "");
    EXPECT_EQ(s.GetString(HostileKey), "x'y\"z");
    EXPECT_TRUE(s.HasKey("FishSkin"));

    // A key read as another kind gives the default; setting another kind replaces the value.
    EXPECT_EQ(s.GetString("Coins", "none"), "none");
    EXPECT_EQ(s.GetInt("Latitude", 5), 5);
    s.SetInt("FishSkin", 3);
    EXPECT_EQ(s.GetInt("FishSkin"), 3);
    EXPECT_EQ(s.GetString("FishSkin", "d"), "d");

    s.DeleteKey("FishSkin");
    EXPECT_FALSE(s.HasKey("FishSkin"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_FALSE(s.HasKey(HostileKey));
}

// Each test of the contract runs once per maker, and the last function puts the maker's name into
// the test name. The memory maker ignores the folder.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    testing::Values(StoreMaker{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<IPreferenceStore> {
                                   return std::make_unique<MemoryPreferenceStore>();
                               }},
                    StoreMaker{"Sqlite", [](const std::filesystem::path& d) -> std::unique_ptr<IPreferenceStore> {
                                   return std::make_unique<SqlitePreferenceStore>(d);
                               }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SqlitePreferenceStore, EveryChangeIsOnDiskWhenTheSetterReturns) {
    TempDir dir;
    {
        SqlitePreferenceStore s(dir.Path());
        s.SetInt("Coins", 1500);
        s.SetFloat("Longitude", -3.25f);
        s.SetString("FishSkin", "hammerhead");
        s.SetString(HostileKey, "kept");
        s.SetInt("Gone", 1);
        s.DeleteKey("Gone");
        // A second store on the same file sees every value while the first is still open.
        SqlitePreferenceStore reader(dir.Path());
        EXPECT_EQ(reader.GetInt("Coins"), 1500);
        EXPECT_EQ(reader.GetFloat("Longitude"), -3.25f);
        EXPECT_EQ(reader.GetString("FishSkin"), "hammerhead");
        EXPECT_EQ(reader.GetString(HostileKey), "kept");
        EXPECT_FALSE(reader.HasKey("Gone"));
    }
    SqlitePreferenceStore s(dir.Path());
    s.DeleteAll();
    // The temporary store opens the file while the first is still open, so the deletion must
    // already be on disk.
    EXPECT_FALSE(SqlitePreferenceStore(dir.Path()).HasKey("Coins"));
}

// The child acknowledges each pair of writes through a pipe, and the parent kills it after 120.
// SIGKILL allows no destructor or exit handler to run, so only what the setters had already handed
// over can survive.
TEST(SqlitePreferenceStore, SurvivesSigkillRightAfterASetterReturns) {
    TempDir dir;
    constexpr int Count = 200;
    constexpr int KillAfter = 120;
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        SqlitePreferenceStore s(dir.Path());
        for (int i = 0; i < Count; ++i) {
            s.SetInt("i" + std::to_string(i), i * 7);
            s.SetString("s" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x'));
            const char ack = 1;  // both setters have returned
            // A direct _exit keeps the child from running the exit handlers it inherited from the
            // test program. It also makes the signal check in the parent fail.
            if (write(pipefd[1], &ack, 1) != 1) _exit(3);
        }
        // The child must not end by itself, or the parent could not tell a kill from a normal
        // exit.
        for (;;) pause();
    }
    // Without this the parent would hold a write end itself, and its read would wait forever if
    // the child died early.
    close(pipefd[1]);
    int acks = 0;
    char ack;
    while (acks < KillAfter && read(pipefd[0], &ack, 1) == 1) ++acks;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(acks, KillAfter);

    LogCapture log;
    SqlitePreferenceStore s(dir.Path());
    EXPECT_TRUE(s.MovedAside().empty());
    // Only acknowledged pairs are checked, as the child may have got further. Pair 7 must read 49
    // and seven x characters. The defaults differ from all stored values, so a lost key is noticed
    // even at 0, where the string is empty.
    for (int i = 0; i < KillAfter; ++i) {
        EXPECT_EQ(s.GetInt("i" + std::to_string(i), -1), i * 7) << i;
        EXPECT_EQ(s.GetString("s" + std::to_string(i), "?"), std::string(static_cast<std::size_t>(i), 'x')) << i;
    }
}

TEST(SqlitePreferenceStore, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const auto db = dir.Path() / SqlitePreferenceStore::FileName;
    const std::string garbage = "this is not a database, but it is the player's file\n" + std::string(5000, '\x7f');
    std::ofstream(db, std::ios::binary) << garbage;

    LogCapture log;
    SqlitePreferenceStore s(dir.Path());
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.HasKey("Coins"));
    ASSERT_FALSE(s.MovedAside().empty());
    // The unreadable file is kept byte for byte under another name, while the store goes on with a
    // new one.
    EXPECT_EQ(ReadFile(s.MovedAside()), garbage);
    EXPECT_TRUE(log.Contains("is not a readable database; moved it to"));

    s.SetInt("Coins", 3);
    EXPECT_EQ(SqlitePreferenceStore(dir.Path()).GetInt("Coins"), 3);
}

TEST(SqlitePreferenceStore, AFolderItCannotWriteKeepsValuesForTheRunAndLogsOnce) {
    TempDir dir;
    const auto blocker = dir.Path() / "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    SqlitePreferenceStore s(blocker / "profile");  // a folder under a file can never be made
    s.SetInt("Coins", 5);
    // The second write fails like the first but must not log again; the read then gives the newer
    // value from memory.
    s.SetInt("Coins", 6);
    EXPECT_EQ(s.GetInt("Coins"), 6);
    EXPECT_EQ(log.Count("values are kept for this run only"), 1);
}
