#pragma once
// The preference store: the one persistent key-value file of the game, holding
// 32-bit integers and texts, kept in SQLite.
//
// File layout: one table `prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`;
// integers are SQLite integers and texts SQLite text, so the file can be read
// with the sqlite3 tool. Keys and values are always bound as parameters.
//
// Durability: WAL journal with synchronous=FULL, and every put is its own
// transaction, so it is committed and synced before it returns. A crash or a
// forced stop never loses a change the game has already shown.
//
// Faults never stop the game:
//  - a file that is not our store (not a database, truncated, another schema)
//    is moved aside as "<file>.corrupt-<unix time>", logged, and replaced by a
//    fresh empty store;
//  - a file that cannot be opened or written (read-only folder, full disk)
//    leaves the store in memory for the rest of the run, logged once; the
//    values that could still be read are carried over.
//
// One store serves the whole process (Open / Current). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key);
    // The stored integer; nothing when the key is missing or holds a text.
    std::optional<int> GetInt(std::string_view key);
    // The stored text; nothing when the key is missing or holds an integer.
    std::optional<std::string> GetString(std::string_view key);
    // Each put is committed durably before it returns.
    void PutInt(std::string_view key, int value);
    void PutString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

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

    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
