#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/Log.h"

namespace shark {

namespace {
// The kind must match exactly, with no conversion between numbers: a key stored as the int 3 and
// read through GetFloat gives the fallback, not 3.0. T is deduced from the fallback, so the
// fallback's type decides which kind is looked for.
template <typename T>
T Read(const std::map<std::string, PreferenceValue>& values, const std::string& key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

// Stored kinds; the numbers are part of the file format.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };
}  // namespace

int MemoryPreferenceStore::GetInt(const std::string& key, int fallback) const { return Read(_values, key, fallback); }

float MemoryPreferenceStore::GetFloat(const std::string& key, float fallback) const {
    return Read(_values, key, fallback);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    return Read(_values, key, fallback);
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder, Fault fault)
    : _path(folder / FileName), _fault(fault) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (Open() && LoadAll()) {
        if (_fault == Fault::WritesFail) Exec("PRAGMA query_only = ON");
        // SQLite opens a file it may not write read-only without a word; said now, not at the first save.
        if (sqlite3_db_readonly(_db, "main") == 1) {
            _readOnly = true;
            Log::Error(
                Str("[platform] preferences: ", _path.string(),
                    " cannot be written (the file is read-only); the saved profile is loaded, but progress "
                    "will not be saved"));
        }
        return;
    }
    const int error = _openError;
    const std::string why = _db ? sqlite3_errmsg(_db) : "cannot open it for writing";
    Close();
    _values.clear();

    if (error != SQLITE_NOTADB && error != SQLITE_CORRUPT && std::filesystem::exists(_path, ec)) {
        // Readable but not writable (a read-only folder or file, a full disk): the player's coins and
        // level still count this run; only saving is off.
        if (OpenReadOnly()) {
            Log::Error(Str("[platform] preferences: ", _path.string(), " cannot be written (", why,
                           "); the saved profile is loaded, but progress will not be saved"));
            return;
        }
        Close();
        _values.clear();
    }

    if ((error == SQLITE_NOTADB || error == SQLITE_CORRUPT) && std::filesystem::exists(_path, ec)) {
        // Not a database we can read: keep the file for the player's sake and start with an empty profile.
        MoveAside();
        if (Open() && LoadAll()) return;
        Close();
    }
    Log::Error(Str("[platform] preferences: cannot open ", _path.string(), "; this run's settings will not be saved"));
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

bool SqlitePreferenceStore::OpenReadOnly() {
    // Reading a WAL database normally needs its -shm file beside it; a folder that cannot be written
    // cannot hold a new one, and then the file is read as it stands (immutable).
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        Close();
        _values.clear();
        const std::string uri = Str("file:", _path.string(), "?", mode);
        if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                            nullptr) == SQLITE_OK &&
            LoadAll()) {
            _readOnly = true;
            return true;
        }
    }
    return false;
}

bool SqlitePreferenceStore::Open() {
    if (_fault == Fault::ReadOnlyFolder) {
        _openError = SQLITE_READONLY;
        return false;
    }
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        _openError = SQLITE_CANTOPEN;
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    _openError = SQLITE_OK;
    // WAL with full sync: a commit is on disk when the setter returns, and a kill mid-write leaves the
    // previous state intact.
    const bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
           Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
           sqlite3_prepare_v2(_db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) == SQLITE_OK;
    if (!ok) _openError = sqlite3_errcode(_db);
    return ok;
}

bool SqlitePreferenceStore::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        _openError = sqlite3_errcode(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        // The length comes from SQLite rather than from a terminator, so a key with an embedded
        // zero byte is kept whole.
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
            case KindInt: _values[key] = static_cast<int>(sqlite3_column_int64(st, 2)); break;
            case KindFloat: _values[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            case KindString: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                // A NULL value loads as an empty string, and the key still counts as present.
                _values[key] = t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, 2))) : std::string();
                break;
            }
            default: break;  // a kind from a newer version: ignored, left in the file
        }
    }
    // The loop also ends on errors, and only SQLITE_DONE means that all rows were seen. The code
    // is taken before finalize, while it still describes the failed step.
    _openError = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(_db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Can be called repeatedly, as finalizing a null statement does nothing. Statements go before
// their connection, and the handle is closed even after a failed open, because SQLite usually
// allocates one then too.
void SqlitePreferenceStore::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void SqlitePreferenceStore::MoveAside() {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path target = _path;
    // Seconds since the epoch keep the names apart, for example profile.db.unreadable-1700000000.
    target += Str(".unreadable-", stamp);
    std::error_code ec;
    std::filesystem::rename(_path, target, ec);
    if (ec) {
        Log::Error(Str("[platform] preferences: ", _path.string(), " is not a readable database and could not be moved aside (",
                       ec.message(), ")"));
        return;
    }
    // The journal files belong to the old file; they must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = _path;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            // SQLite finds a journal by the database name plus the suffix, so the moved files must
            // keep that pairing to remain usable together.
            std::filesystem::path sideTarget = target;
            sideTarget += suffix;
            std::filesystem::rename(side, sideTarget, ec);
        }
    }
    _movedAside = target;
    Log::Error(Str("[platform] preferences: ", _path.string(), " is not a readable database; moved it to ",
                   target.string(), " and started with an empty profile"));
}

bool SqlitePreferenceStore::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void SqlitePreferenceStore::ReportWriteFailure(const char* what) {
    _writeFailed = true;
    if (_writeFailureLogged) return;
    _writeFailureLogged = true;
    Log::Error(Str("[platform] preferences: cannot write ", _path.string(), " (", what,
                   "); values are kept for this run only: progress will not be saved"));
}

void SqlitePreferenceStore::Store(const std::string& key, const PreferenceValue& value) {
    _values[key] = value;
    // Once a write has failed, none follows: the file keeps the last state that was saved whole.
    if (_readOnly || _writeFailed) return;
    if (!_upsert) return ReportWriteFailure("store is not open");
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, KindInt);
        sqlite3_bind_int64(_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, KindFloat);
        sqlite3_bind_double(_upsert, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, KindString);
        sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(_upsert) != SQLITE_DONE) ReportWriteFailure(sqlite3_errmsg(_db));
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Store(key, value); }
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Store(key, value); }
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void SqlitePreferenceStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    // One transaction: a kill before COMMIT rolls every value back when the file is next opened.
    const bool grouped = Saves() && Exec("BEGIN IMMEDIATE");
    for (const auto& [key, value] : values) Store(key, value);
    if (!grouped) return;
    // A write that failed inside leaves the transaction open: rolled back, so the file stays whole.
    if (_writeFailed) {
        Exec("ROLLBACK");
    } else if (!Exec("COMMIT")) {
        ReportWriteFailure(sqlite3_errmsg(_db));
        Exec("ROLLBACK");
    }
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    if (_readOnly || _writeFailed) return;
    if (!_delete) return ReportWriteFailure("store is not open");
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_delete) != SQLITE_DONE) ReportWriteFailure(sqlite3_errmsg(_db));
    sqlite3_reset(_delete);
}

void SqlitePreferenceStore::DeleteAll() {
    _values.clear();
    if (_readOnly || _writeFailed) return;
    if (!_db || !Exec("DELETE FROM prefs")) ReportWriteFailure("cannot clear");
}

}  // namespace shark
