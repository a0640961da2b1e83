/*
 * Checks the preference stores from three sides: the contract shared by the memory and SQLite
 * stores, what the SQLite file holds after changes, a kill or damage, and how a run goes on when
 * nothing can be saved. The contract test sees only IPreferenceStore and runs once for each
 * StoreMaker. The SQLite tests open another store on the same folder to show that a value came
 * from disk and not from the first store's memory. Where messages matter, LogCapture is created
 * before the store, since opening can already log.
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
    // Gets the test's folder; the memory store's maker ignores it.
    std::function<std::unique_ptr<IPreferenceStore>(const std::filesystem::path&)> Make;
};

class PreferenceStoreContract : public testing::TestWithParam<StoreMaker> {
protected:
    // Must be declared before _store: members are built in order and destroyed in reverse, so the
    // folder exists when Make runs and outlives the open store.
    TempDir _dir;
    std::unique_ptr<IPreferenceStore> _store = GetParam().Make(_dir.Path());
};

// Quotes, a semicolon, a newline and a two-byte UTF-8 character. The key comes back only if a
// store treats it as plain data, never as part of an SQL statement.
const std::string HostileKey = "Skin_'); DROP TABLE prefs; --\"\n\xc3\xa9";
}  // namespace

TEST_P(PreferenceStoreContract, KindsRoundTripAndMissingOrMismatchedKeysReadAsTheDefault) {
    IPreferenceStore& s = *_store;
    EXPECT_EQ(s.GetInt("Coins"), 0);
    EXPECT_EQ(s.GetInt("Coins", 7), 7);
    EXPECT_EQ(s.GetFloat("Latitude", -20.0f), -20.0f);
    EXPECT_EQ(s.GetString("FishSkin", "shark"), "shark");
    // The reads above passed defaults for this key; reading must not create it.
    EXPECT_FALSE(s.HasKey("Coins"));

    // The smallest int, written as a difference because the literal 2147483648 does not fit an
    // int.
    s.SetInt("Coins", -2147483647 - 1);
    s.SetFloat("Latitude", 12.345678f);
    // An empty string is a stored value, not a missing one: the read below must give "" instead of
    // "shark".
    s.SetString("FishSkin", "");
    s.SetString(HostileKey, "x'y\"z");
    EXPECT_EQ(s.GetInt("Coins"), -2147483647 - 1);
    // Compared for exact equality, so a float must survive storing without any rounding.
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

// The last argument turns the maker's name into the end of the test name, so a failure tells which
// store broke the contract.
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
    // The temporary store reads the file while s is still open, so DeleteAll too must have reached
    // the disk when it returned.
    EXPECT_FALSE(SqlitePreferenceStore(dir.Path()).HasKey("Coins"));
}

TEST(SqlitePreferenceStore, SurvivesSigkillRightAfterASetterReturns) {
    TempDir dir;
    constexpr int Count = 200;
    // Fewer than Count, so the child may well be in the middle of a later write when it is killed.
    constexpr int KillAfter = 120;
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    // The fork comes before any store is opened: an SQLite connection must not be carried across a
    // fork, so parent and child each open their own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        SqlitePreferenceStore s(dir.Path());
        for (int i = 0; i < Count; ++i) {
            s.SetInt("i" + std::to_string(i), i * 7);
            s.SetString("s" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x'));
            const char ack = 1;  // both setters have returned
            // _exit ends the child without running the test program's exit handlers. The parent
            // notices, because such a child has not died from a signal.
            if (write(pipefd[1], &ack, 1) != 1) _exit(3);
        }
        // Should all the writes finish first, the child waits here for the kill. The store's
        // destructor therefore never runs, and nothing can be saved by an orderly close.
        for (;;) pause();
    }
    // While the parent held this end open, read would never report the end of the pipe, and a
    // child that died early would leave the loop below waiting forever.
    close(pipefd[1]);
    int acks = 0;
    char ack;
    while (acks < KillAfter && read(pipefd[0], &ack, 1) == 1) ++acks;
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the database is
    // opened again.
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(acks, KillAfter);

    LogCapture log;
    SqlitePreferenceStore s(dir.Path());
    // The file left by the kill must open as it is, not be set aside as unreadable.
    EXPECT_TRUE(s.MovedAside().empty());
    // 120 acknowledgements cover pairs 0 to 119; nothing is claimed about later ones. The defaults
    // -1 and "?" match no stored value, so a lost key cannot pass, not even pair 0 with its 0 and
    // empty string.
    for (int i = 0; i < KillAfter; ++i) {
        EXPECT_EQ(s.GetInt("i" + std::to_string(i), -1), i * 7) << i;
        EXPECT_EQ(s.GetString("s" + std::to_string(i), "?"), std::string(static_cast<std::size_t>(i), 'x')) << i;
    }
}

TEST(SqlitePreferenceStore, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const auto db = dir.Path() / SqlitePreferenceStore::FileName;
    // Does not begin with the header of an SQLite file, and is long enough that a shortened copy
    // would show in the comparison below.
    const std::string garbage = "this is not a database, but it is the player's file\n" + std::string(5000, '\x7f');
    std::ofstream(db, std::ios::binary) << garbage;

    LogCapture log;
    SqlitePreferenceStore s(dir.Path());
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.HasKey("Coins"));
    ASSERT_FALSE(s.MovedAside().empty());
    // The moved file must be the old one byte for byte, so nothing the player had is lost.
    EXPECT_EQ(ReadFile(s.MovedAside()), garbage);
    EXPECT_TRUE(log.Contains("is not a readable database; moved it to"));

    s.SetInt("Coins", 3);
    // The replacement database lies under the usual name and saves normally.
    EXPECT_EQ(SqlitePreferenceStore(dir.Path()).GetInt("Coins"), 3);
}

TEST(SqlitePreferenceStore, AFolderItCannotWriteKeepsValuesForTheRunAndLogsOnce) {
    TempDir dir;
    const auto blocker = dir.Path() / "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    SqlitePreferenceStore s(blocker / "profile");  // a folder under a file can never be made
    s.SetInt("Coins", 5);
    s.SetInt("Coins", 6);
    EXPECT_EQ(s.GetInt("Coins"), 6);
    // Two changes could not be saved, yet the message appears once, and the read above still gives
    // the latest value.
    EXPECT_EQ(log.Count("values are kept for this run only"), 1);
}

namespace {
// A profile a player built: coins and a level, written and closed as the game leaves it.
void WritePlayersProfile(const std::filesystem::path& folder) {
    SqlitePreferenceStore s(folder);
    s.SetInt("Coins", 1234);
    s.SetInt("Mission", 17);
    s.SetString("FishSkin", "hammerhead");
}

void ExpectPlayersProfile(const IPreferenceStore& s) {
    EXPECT_EQ(s.GetInt("Coins"), 1234);
    EXPECT_EQ(s.GetInt("Mission"), 17);
    EXPECT_EQ(s.GetString("FishSkin"), "hammerhead");
}
}  // namespace

// A folder the run cannot write, or a disk that is full: the run plays on the player's own profile, says
// once that progress will not be saved, and the file is never written over, least of all with an empty
// profile.
TEST(SqlitePreferenceStore, AProfileThatCannotBeWrittenIsPlayedButNeverWrittenOver) {
    struct Case {
        const char* Name;
        SqlitePreferenceStore::Fault Fault;
        // A null here or in AtWrite skips that check for the case.
        const char* AtOpen;   // logged when the store opens, or nothing
        const char* AtWrite;  // logged at the first change, or nothing
    };
    // The two faults show at different moments: a read-only folder is noticed on opening, a full
    // disk only at the first change, because reading still works.
    const Case cases[] = {
        {"read-only folder", SqlitePreferenceStore::Fault::ReadOnlyFolder,
         "cannot be written (cannot open it for writing); the saved profile is loaded, but progress will not "
         "be saved",
         nullptr},
        {"full disk", SqlitePreferenceStore::Fault::WritesFail, nullptr,
         "values are kept for this run only: progress will not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        WritePlayersProfile(dir.Path());
        {
            LogCapture log;
            SqlitePreferenceStore s(dir.Path(), c.Fault);
            ExpectPlayersProfile(s);
            if (c.AtOpen) {
                EXPECT_EQ(log.Count(c.AtOpen), 1) << (log.Lines().empty() ? "" : log.Lines().front());
                EXPECT_FALSE(s.Saves());
            }
            // The run goes on in memory: spending, a new day, a reset of the whole profile.
            s.SetInt("Coins", 34);
            s.SetInts({{"Coins", 0}, {"Mission", 18}});
            s.DeleteKey("FishSkin");
            // The harshest change: the run's values are all gone, yet the file must still hold
            // 1234, 17 and "hammerhead" for the next run.
            s.DeleteAll();
            s.SetInt("Mission", 0);
            EXPECT_EQ(s.GetInt("Mission"), 0);
            EXPECT_FALSE(s.Saves());
            if (c.AtWrite) {
                EXPECT_EQ(log.Count(c.AtWrite), 1);
            }
            // Both expected messages contain this phrase, so one match across opening and five
            // changes shows that neither is repeated.
            EXPECT_EQ(log.Count("progress will not be saved"), 1) << "said once";
        }
        // The next run, with a disk that works again, finds the player's profile as it was.
        SqlitePreferenceStore again(dir.Path());
        EXPECT_TRUE(again.Saves());
        ExpectPlayersProfile(again);
    }
}

TEST(SqlitePreferenceStore, AFolderAndFileMadeReadOnlyAreLoadedReadOnly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through file permissions; the Fault cases cover it";
    TempDir dir;
    WritePlayersProfile(dir.Path());
    using std::filesystem::perms;
    std::filesystem::permissions(dir.Path() / SqlitePreferenceStore::FileName, perms::owner_read);
    // The execute permission is needed to reach the file inside; without write permission no file
    // can be created beside it.
    std::filesystem::permissions(dir.Path(), perms::owner_read | perms::owner_exec);
    {
        LogCapture log;
        SqlitePreferenceStore s(dir.Path());
        ExpectPlayersProfile(s);
        EXPECT_FALSE(s.Saves());
        EXPECT_EQ(log.Count("the saved profile is loaded, but progress will not be saved"), 1);
        // Changes this run's value only: after the permissions are restored, Coins must still read
        // 1234.
        s.SetInt("Coins", 0);
    }
    std::filesystem::permissions(dir.Path(), perms::owner_all);
    std::filesystem::permissions(dir.Path() / SqlitePreferenceStore::FileName,
                                 perms::owner_read | perms::owner_write);
    ExpectPlayersProfile(SqlitePreferenceStore(dir.Path()));
}
