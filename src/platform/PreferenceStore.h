#pragma once
// Key-value preference store: 32-bit integers, 32-bit floats and strings by key. A missing key (or one
// stored with another kind) reads as the given default. Two implementations: SqlitePreferenceStore, the
// player's profile on disk, and MemoryPreferenceStore for tests and throw-away runs.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace shark {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Several integers written as one change: a process killed meanwhile leaves all of them or none.
    virtual void SetInts(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values) SetInt(key, value);
    }
    // Whether changes still reach lasting storage. False once the profile could only be read or a write
    // failed (read-only folder, full disk): the game then tells the player progress will not be saved.
    virtual bool Saves() const { return true; }
};

using PreferenceValue = std::variant<int, float, std::string>;

class MemoryPreferenceStore : public IPreferenceStore {
public:
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    bool HasKey(const std::string& key) const override { return _values.count(key) > 0; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }

    const std::map<std::string, PreferenceValue>& Values() const { return _values; }

protected:
    std::map<std::string, PreferenceValue> _values;
};

// The profile on disk: one SQLite database. Every setter is committed (and synced) before it returns,
// so the process may be killed at any moment without losing a value. Reads come from an in-memory copy
// loaded at open. A file that is not a readable database is moved aside, never deleted, and the store
// starts empty.
//
// A profile that can be read but not written (read-only folder or file, full disk) is loaded read-only,
// so the player still has their coins and level; nothing is written for the rest of the run, and
// Saves() turns false. The same happens when a write fails later: the value stays in memory, the failure
// is logged once, and no later write reaches the file, which keeps the last state that was saved whole
// instead of a mixture (or, from a store that never loaded, an empty profile written over a full one).
class SqlitePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr const char* FileName = "profile.db";

    // Faults a test can ask for, to check the game against a disk it cannot make misbehave on demand
    // (a test running as root writes into a read-only folder all the same).
    enum class Fault {
        None,
        // The file opens as if its folder could not be written: only a read-only open succeeds.
        ReadOnlyFolder,
        // The file opens, but every write fails as on a full disk (SQLite's query_only switch).
        WritesFail,
    };

    // Opens (creating if needed) `folder`/profile.db.
    explicit SqlitePreferenceStore(const std::filesystem::path& folder, Fault fault = Fault::None);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void SetInts(const std::vector<std::pair<std::string, int>>& values) override;

    bool IsOpen() const { return _db != nullptr; }
    bool Saves() const override { return _db != nullptr && !_readOnly && !_writeFailed; }
    // Loaded from a file this run cannot write.
    bool ReadOnly() const { return _readOnly; }
    const std::filesystem::path& Path() const { return _path; }
    // Where an unreadable file was moved, when that happened at open.
    const std::filesystem::path& MovedAside() const { return _movedAside; }

private:
    bool Open();
    // The fallback when the file cannot be opened for writing: its values, read-only. False when it
    // cannot even be read.
    bool OpenReadOnly();
    bool LoadAll();
    void Close();
    void MoveAside();
    void Store(const std::string& key, const PreferenceValue& value);
    bool Exec(const char* sql);
    void ReportWriteFailure(const char* what);

    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _writeFailureLogged = false;
    bool _readOnly = false;
    bool _writeFailed = false;
    Fault _fault = Fault::None;
    int _openError = 0;
};

}  // namespace shark
