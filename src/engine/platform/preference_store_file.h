#pragma once
// The SQLite side of the preference store: opening the file, telling a damaged
// file (to be moved aside) from one that cannot be used at all (to be left for
// memory), and making the in-memory store. Internal to engine/platform.
#include <string>

struct sqlite3;

namespace engine::prefs_file {

enum class OpenStatus {
    Ok,  // a usable store, in WAL mode with synchronous=FULL
    Damaged,  // not a database, truncated, or a schema that is not ours
    Unusable,  // cannot be opened or written (folder, permissions, disk)
};

struct OpenResult {
    OpenStatus status = OpenStatus::Unusable;
    // Ok: the store. Unusable: the file when it can still be read (values to carry over), else null.
    sqlite3* db = nullptr;
    std::string reason;
};

// Creates the file's folder when missing. False, with the reason, when that fails.
bool EnsureFolder(const std::string& path, std::string& reason);
OpenResult OpenStoreFile(const std::string& path);
// The file opened for reading only, as it lies on disk (no locks, no journal),
// when it is one of our stores; null otherwise. Serves to carry values over
// from a file that cannot be written.
sqlite3* OpenForReadingOnly(const std::string& path);
// Renames the file to path + ".corrupt-" + unix time (a number is added if that
// name is taken), together with its WAL; drops its shared-memory index.
bool MoveAside(const std::string& path, std::string& aside, std::string& reason);
// A fresh store in memory holding the values of `carryFrom` when it can be read.
sqlite3* OpenMemoryStore(sqlite3* carryFrom);
// The message of the connection's last error, or of `rc` when there is no connection.
std::string Describe(sqlite3* db, int rc);

}  // namespace engine::prefs_file
