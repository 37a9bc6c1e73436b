#pragma once
// The preference store: the one persistent key-value file of the game, holding
// 32-bit integers and texts, kept in SQLite.
//
// File layout: one table `prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`;
// integers are SQLite integers and texts SQLite text, so the file can be read
// with the sqlite3 tool. Keys and values are always bound as parameters.
//
// Durability: WAL journal with synchronous=FULL. The writes of one frame go
// into one transaction, committed and synced by Commit() at the end of that
// frame (the frame loop calls it before the frame is drawn) and by anything
// that reports progress before it does so (a state line, a host call, a result
// line). Reads see the frame's writes at once. A crash or a forced stop never
// loses a change the game has already shown or reported; a win's values are
// kept or lost together, never one without the other.
//
// Faults never stop the game:
//  - a file that is not our store (not a database, truncated, another schema)
//    is moved aside as "<file>.corrupt-<unix time>", logged, and replaced by a
//    fresh empty store;
//  - a file that cannot be opened or written (read-only folder, full disk, a
//    lock held by another process beyond a bounded wait) leaves the store in
//    memory for the rest of the run, logged once; the values that could still
//    be read, and the frame's writes, are carried over. The failure listener
//    hears of it once, so that the player is told.
//
// In the browser the same store lives in the page's localStorage: every key
// under the prefix "zorbel:", integers as "i:<decimal>" and texts as
// "t:<text>". The page's storage has no transactions: each put is written
// through at once, and Commit has nothing left to do. A storage that refuses
// writes (quota, private mode) leaves the store in memory, logged once, and
// the failure listener hears of it.
//
// One store serves the whole process (Open / Current). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    // Opens `path` (its folder is created when missing) as the process-wide
    // store, closing the previous one. An empty path gives a store in memory.
    static PreferenceStore& Open(const std::string& path);
    // A process-wide store that lives in memory only (tests, benchmarks).
    static PreferenceStore& OpenInMemory();
    // The process-wide store; the default file is opened on first use.
    static PreferenceStore& Current();
    // Closes the process-wide store, so that the next Current() opens afresh.
    static void Close();
    // $XDG_DATA_HOME/zorbel/prefs.sqlite3, else $HOME/.local/share/zorbel/prefs.sqlite3;
    // empty when neither variable is set.
    static std::string DefaultPath();
    // Commits the process-wide store's pending writes, when a store is open.
    static void CommitCurrent();
    // Called once when progress can no longer be saved to a file (at once when
    // that already happened before the listener was set). Null to stop.
    static void SetFailureListener(std::function<void()> listener);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key);
    // The stored integer; nothing when the key is missing or holds a text.
    std::optional<int> GetInt(std::string_view key);
    // The stored text; nothing when the key is missing or holds an integer.
    std::optional<std::string> GetString(std::string_view key);
    // Puts join the frame's transaction; Commit makes them durable.
    void PutInt(std::string_view key, int value);
    void PutString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the pending changes in one durable transaction (nothing when there are none).
    void Commit();
    // Whether progress is kept only in memory because the file failed (not a store asked for in memory).
    bool SavingFailed() const { return failed_; }

    // The file behind the store; empty when the store lives in memory.
    const std::string& Path() const { return path_; }
    bool IsInMemory() const { return path_.empty(); }

private:
    struct Impl;
    struct Write;
    // One stored value as SQLite typed it.
    struct Stored {
        enum class Type { Missing, Integer, Text, Other };
        Type type = Type::Missing;
        long long integer = 0;
        std::string text;
    };

    PreferenceStore();
    void OpenFile(const std::string& path);
    // Leaves the file for memory after a failure, carrying over what can still be read; logged once.
    void FallBackToMemory(const std::string& reason);
    Stored Read(std::string_view key);
    void Run(const Write& write);
    // Runs the frame's writes again on the memory store after the file failed.
    void ReplayPending();

    std::string path_;
    std::unique_ptr<Impl> impl_;
    // The writes of the open transaction, kept whole to be run again on memory.
    struct Pending;
    std::vector<Pending> pending_;
    bool inTransaction_ = false;
    bool failed_ = false;
};

}  // namespace engine
