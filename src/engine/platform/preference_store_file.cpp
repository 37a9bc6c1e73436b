#include "engine/platform/preference_store_file.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace engine::prefs_file {
namespace {

// A lock held by another process (a backup, the sqlite3 tool) is waited out this
// long; beyond it, the store carries on in memory.
constexpr int kBusyTimeoutMs = 1500;
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// How a failing call is to be read: damage in the file itself, or a file we cannot use.
OpenStatus Classify(int rc)
{
    const int primary = rc & 0xff;
    return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? OpenStatus::Damaged : OpenStatus::Unusable;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;

    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Step()
    {
        rc = sqlite3_step(stmt);
        return rc == SQLITE_ROW;
    }
    std::string Text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(stmt, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
};

struct SchemaCheck {
    OpenStatus status = OpenStatus::Ok;
    bool empty = false;
    std::string reason;
};

// Our schema is the prefs table with its primary-key index; other tables or
// indexes beside it (a tool's, a later version's) are left alone. An empty
// database (a new or zero-length file) is fine too: the table is made next.
SchemaCheck CheckSchema(sqlite3* db)
{
    SchemaCheck check;
    Statement objects(db, "SELECT type, name FROM sqlite_master ORDER BY name");
    std::vector<std::string> found;
    if (objects.rc == SQLITE_OK) {
        while (objects.Step()) found.push_back(objects.Text(0) + " " + objects.Text(1));
    }
    if (objects.rc != SQLITE_DONE) {
        check.status = Classify(objects.rc);
        check.reason = Describe(db, objects.rc);
        return check;
    }
    if (found.empty()) {
        check.empty = true;
        return check;
    }
    auto holds = [&found](const char* object) { return std::find(found.begin(), found.end(), object) != found.end(); };
    bool columnsMatch = holds("table prefs") && holds("index sqlite_autoindex_prefs_1");
    if (columnsMatch) {
        // Rows of table_info: cid, name, type, notnull, default, pk.
        Statement columns(db, "PRAGMA table_info(prefs)");
        std::vector<std::string> described;
        while (columns.rc == SQLITE_OK || columns.rc == SQLITE_ROW) {
            if (!columns.Step()) break;
            described.push_back(
                columns.Text(1) + ":" + columns.Text(2) + ":" + columns.Text(3) + ":" + columns.Text(5));
        }
        columnsMatch = described == std::vector<std::string>{"key:TEXT:1:1", "value::1:0"};
    }
    if (!columnsMatch) {
        check.status = OpenStatus::Damaged;
        check.reason = "the database holds tables of another kind";
        return check;
    }
    // The full check: the store is a few pages, and the quick one lets a file
    // cut short by a byte pass with its values unreadable.
    Statement full(db, "PRAGMA integrity_check");
    if (full.rc == SQLITE_OK && full.Step() && full.Text(0) == "ok") return check;
    check.status = full.rc == SQLITE_ROW ? OpenStatus::Damaged : Classify(full.rc);
    check.reason = full.rc == SQLITE_ROW ? "integrity check failed: " + full.Text(0) : Describe(db, full.rc);
    return check;
}

bool Exec(sqlite3* db, const char* sql, int& rc)
{
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

OpenResult Fail(sqlite3* db, OpenStatus status, std::string reason, bool keepForReading)
{
    if (!keepForReading) {
        sqlite3_close(db);
        db = nullptr;
    }
    return {status, db, std::move(reason)};
}

}  // namespace

std::string Describe(sqlite3* db, int rc)
{
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

bool EnsureFolder(const std::string& path, std::string& reason)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (!error) return true;
    reason = "cannot create the folder " + folder.string() + ": " + error.message();
    return false;
}

OpenResult OpenStoreFile(const std::string& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(db, OpenStatus::Unusable, Describe(db, rc), false);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    const SchemaCheck schema = CheckSchema(db);
    if (schema.status != OpenStatus::Ok) return Fail(db, schema.status, schema.reason, false);
    const bool readable = !schema.empty;
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(db, OpenStatus::Unusable, "the file is read-only", readable);

    // The WAL journal with a sync on every commit: a committed put survives a crash or a power cut.
    Statement journal(db, "PRAGMA journal_mode=WAL");
    if (journal.rc != SQLITE_OK || !journal.Step()) {
        const int failed = journal.rc;
        return Fail(db, Classify(failed), Describe(db, failed), readable && Classify(failed) == OpenStatus::Unusable);
    }
    if (journal.Text(0) != "wal") return Fail(db, OpenStatus::Unusable, "the WAL journal is not available", readable);
    if (!Exec(db, "PRAGMA synchronous=FULL", rc)) return Fail(db, Classify(rc), Describe(db, rc), false);
    if (schema.empty && !Exec(db, kCreateTable, rc)) return Fail(db, Classify(rc), Describe(db, rc), false);
    return {OpenStatus::Ok, db, {}};
}

sqlite3* OpenForReadingOnly(const std::string& path)
{
    // immutable=1 reads a file in a folder where even the WAL index cannot be made.
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3f";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    const SchemaCheck schema = CheckSchema(db);
    if (schema.status != OpenStatus::Ok || schema.empty) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool MoveAside(const std::string& path, std::string& aside, std::string& reason)
{
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    aside = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, error);
    if (error) {
        reason = "cannot move it aside: " + error.message();
        return false;
    }
    // The WAL goes along so that the copy opens with whatever it held; the
    // shared-memory index is rebuilt from the WAL and can simply go.
    if (std::filesystem::exists(path + "-wal", error)) std::filesystem::rename(path + "-wal", aside + "-wal", error);
    std::filesystem::remove(path + "-shm", error);
    return true;
}

sqlite3* OpenMemoryStore(sqlite3* carryFrom)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    if (carryFrom) {
        sqlite3_backup* copy = sqlite3_backup_init(db, "main", carryFrom, "main");
        int rc = SQLITE_ERROR;
        if (copy) {
            sqlite3_backup_step(copy, -1);
            rc = sqlite3_backup_finish(copy);
        }
        if (rc != SQLITE_OK) {
            // Nothing could be carried over: start from an empty store.
            sqlite3_close(db);
            return OpenMemoryStore(nullptr);
        }
    }
    int rc = SQLITE_OK;
    if (!Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", rc)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace engine::prefs_file
