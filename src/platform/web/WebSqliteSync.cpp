// Every sync SQLite makes of a file (at each commit of the profile: the store runs with synchronous=FULL)
// also asks the page to copy the profile folder into the browser's persistent storage (IndexedDB), so a
// closed tab keeps what the player was shown as earned. The copy runs after the current frame, when the
// commit has finished and its rollback journal is gone; the page runs one copy at a time and coalesces
// the requests that come in meanwhile (page/shark-page.js).
//
// Installed as the default file system of SQLite through SQLITE_EXTRA_INIT: the default one, with its
// sync wrapped.

#include <emscripten.h>

#include <cstring>
#include <map>

#include "sqlite3.h"

namespace {
EM_JS(void, SharkWebQueueProfileSync, (), {
    if (Module["sharkQueueSync"]) Module["sharkQueueSync"]();
});

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs syncVfs;
std::map<const sqlite3_io_methods*, sqlite3_io_methods>& Wrapped() {
    static std::map<const sqlite3_io_methods*, sqlite3_io_methods> methods;
    return methods;
}
std::map<const sqlite3_io_methods*, int (*)(sqlite3_file*, int)>& BaseSync() {
    static std::map<const sqlite3_io_methods*, int (*)(sqlite3_file*, int)> sync;
    return sync;
}

int SyncThenQueue(sqlite3_file* file, int flags) {
    int (*base)(sqlite3_file*, int) = nullptr;
    for (const auto& [original, wrapped] : Wrapped())
        if (&wrapped == file->pMethods) base = BaseSync()[original];
    const int rc = base ? base(file, flags) : SQLITE_OK;
    if (rc == SQLITE_OK) SharkWebQueueProfileSync();
    return rc;
}

int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    const sqlite3_io_methods* original = file->pMethods;
    auto it = Wrapped().find(original);
    if (it == Wrapped().end()) {
        sqlite3_io_methods copy = *original;
        BaseSync()[original] = original->xSync;
        copy.xSync = SyncThenQueue;
        it = Wrapped().emplace(original, copy).first;
    }
    file->pMethods = &it->second;
    return rc;
}
}  // namespace

extern "C" int shark_web_sqlite_init(const char*) {
    if (baseVfs) return SQLITE_OK;
    baseVfs = sqlite3_vfs_find(nullptr);
    if (!baseVfs) return SQLITE_ERROR;
    syncVfs = *baseVfs;
    syncVfs.zName = "shark-web";
    syncVfs.xOpen = OpenFile;
    return sqlite3_vfs_register(&syncVfs, 1);
}
