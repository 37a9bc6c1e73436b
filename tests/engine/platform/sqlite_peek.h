#pragma once
// Reads a store file straight through SQLite, the way the sqlite3 tool would,
// so that tests check what is really on disk.
#include <sqlite3.h>
#include <string>

namespace testutil {

// "value|typeof(value)" of the key, "" when missing, "error: ..." when the file cannot be read.
inline std::string PeekValue(const std::string& file, const std::string& key)
{
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result = std::string("error: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select value, typeof(value) from prefs where key = ?1", -1, &stmt, nullptr)
        != SQLITE_OK) {
        result = std::string("error: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            result = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "|"
                + reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// The first column of the first row of a statement run on the file ("" when none).
inline std::string PeekQuery(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Runs SQL on a file (making a database of our own choosing for the fault tests).
inline bool ExecOn(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace testutil
