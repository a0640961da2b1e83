#pragma once
// What the whole-game checks share: the real program started as a child process (so it can be killed or
// watched from outside), profiles prepared with the game's own store, the profile's rows read without
// writing to the file, and a hash that names a run's outcome in sixteen hex digits.

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameProcess.h"
#include "platform/PreferenceStore.h"

namespace shark::wholetest {

// Built with AddressSanitizer (the CI's second pass): the program is several times slower and its
// allocator keeps freed memory aside for a while, so timings and memory figures mean less.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

inline std::string ProgramPath() {
    const char* bin = std::getenv("SHARK_BIN_DIR");
    return std::string(bin ? bin : ".") + "/shark";
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// FNV-1a, 64 bits: enough to tell two runs apart, and short enough to write in a test.
struct Fnv {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(const std::string& text) {
        for (const unsigned char c : text) Value = (Value ^ c) * 1099511628211ull;
        // A separator, so "ab"+"c" and "a"+"bc" differ.
        Value = (Value ^ 0xffu) * 1099511628211ull;
    }
    std::string Hex() const {
        static const char* digits = "0123456789abcdef";
        std::string text(16, '0');
        std::uint64_t v = Value;
        for (int i = 15; i >= 0; --i, v >>= 4) text[static_cast<std::size_t>(i)] = digits[v & 15];
        return text;
    }
};

// A profile the game will start on: `values` written through the game's own store.
inline void WriteProfile(const std::filesystem::path& folder,
                         const std::vector<std::pair<std::string, int>>& values) {
    SqlitePreferenceStore store(folder);
    for (const auto& [key, value] : values) store.SetInt(key, value);
}

// The database opened read-only, as a tool would look at it: nothing is written, no journal is rolled
// back, so what the checks see is what the killed game left.
class ReadOnlyDb {
public:
    explicit ReadOnlyDb(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(_db);
            _db = nullptr;
        }
    }
    ~ReadOnlyDb() { sqlite3_close(_db); }
    ReadOnlyDb(const ReadOnlyDb&) = delete;
    ReadOnlyDb& operator=(const ReadOnlyDb&) = delete;
    bool IsOpen() const { return _db != nullptr; }

    // Each row of `sql` as its columns' text joined by '|'; an error becomes one row "error: ...".
    std::vector<std::string> Rows(const char* sql) const {
        std::vector<std::string> rows;
        if (!_db) return {"error: not open"};
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {std::string("error: ") + sqlite3_errmsg(_db)};
        int rc = 0;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(_db));
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// The profile's preference rows, key order: the whole saved state of a player.
inline std::vector<std::string> ProfileRows(const std::filesystem::path& folder) {
    return ReadOnlyDb(folder / "profile.db").Rows("SELECT key, kind, value FROM prefs ORDER BY key");
}

// The game running headless in a child process, its output going to a file (so it never blocks on a
// full pipe while nobody reads). Kill() ends it with SIGKILL, as the system ends an app swiped away.
class GameChild {
public:
    GameChild(const std::filesystem::path& profile, const std::vector<std::string>& args,
              const std::filesystem::path& output) {
        std::vector<std::string> argv = {ProgramPath(), "--headless", "--profile", profile.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        _pid = fork();
        if (_pid == 0) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, STDOUT_FILENO);
                dup2(fd, STDERR_FILENO);
            }
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
    }
    ~GameChild() { Kill(); }
    GameChild(const GameChild&) = delete;
    GameChild& operator=(const GameChild&) = delete;

    pid_t Pid() const { return _pid; }
    bool Started() const { return _pid > 0; }

    // True while the program runs (not yet ended on its own).
    bool Running() {
        if (_pid <= 0) return false;
        int status = 0;
        const pid_t r = waitpid(_pid, &status, WNOHANG);
        if (r == 0) return true;
        _pid = -1;
        _status = status;
        return false;
    }
    // Kills it if it still runs; true when the kill found it running.
    bool Kill() {
        if (!Running()) return false;
        ::kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
        _pid = -1;
        return true;
    }
    // Waits for it to end on its own; its exit code, or -1 when a signal ended it.
    int Wait() {
        if (_pid > 0) {
            waitpid(_pid, &_status, 0);
            _pid = -1;
        }
        return WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
    }

private:
    pid_t _pid = -1;
    int _status = 0;
};

}  // namespace shark::wholetest
