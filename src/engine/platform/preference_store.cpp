/*
 * Stores integers and texts by key in an SQLite table, through one process-wide store. The first
 * write after a commit opens a transaction; each write that succeeds in it is also queued in
 * pending_, and Commit ends the transaction and empties the queue. When the file fails on a read,
 * a write or a commit, FallBackToMemory rolls back, copies the committed values into a memory
 * database and replays the queue. An empty path_ marks a store in memory, where writes run
 * directly, without transaction or queue.
 */
#include "engine/platform/preference_store.h"

#include <cstdlib>
#include <limits>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store_file.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore> current;
std::function<void()> failureListener;

constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
// The value column has no declared type, so SQLite keeps the type that was bound. Lookup relies on
// this to tell integers from texts, and a put may change a key from one to the other.
constexpr const char* kPut
    = "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows
// up (after the bounded wait) before anything is written.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

void BindKey(sqlite3_stmt* stmt, std::string_view key)
{
    // A string_view need not end in a zero, so the length is passed. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, so the caller's key need not outlive the call.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

// The connection and its prepared statements, made once per connection.
struct PreferenceStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    explicit Impl(sqlite3* connection)
        : db(connection)
    {
    }
    ~Impl()
    {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some. Null statements and a null connection are accepted by both calls, so a partly
        // prepared Impl can be destroyed too.
        for (sqlite3_stmt* stmt : {get, put, remove, removeAll, begin, commit, rollback}) sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // SQLITE_ROW with the value, SQLITE_DONE when the key is missing, else the error.
    int Lookup(std::string_view key, Stored& out) const
    {
        // Null when Prepare stopped early or there was no connection.
        if (!get) return SQLITE_MISUSE;
        BindKey(get, key);
        const int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) {
            const int type = sqlite3_column_type(get, 0);
            // Real numbers, blobs and nulls stay Other: HasKey finds such a key, while GetInt and
            // GetString return nothing.
            out.type = Stored::Type::Other;
            if (type == SQLITE_INTEGER) {
                out.type = Stored::Type::Integer;
                out.integer = sqlite3_column_int64(get, 0);
            }
            if (type == SQLITE_TEXT) {
                out.type = Stored::Type::Text;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
                // Copied before the reset below, which ends the life of SQLite's pointer. The byte
                // count keeps texts with embedded zeros whole.
                out.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(get, 0)));
            }
        }
        // A SELECT left without a reset would keep its read transaction open.
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return rc;
    }

    bool Prepare()
    {
        // The chain stops at the first failure and leaves the later statements null, which is why
        // their users test for null before stepping.
        return sqlite3_prepare_v3(db, kGet, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kPut, -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &remove, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &removeAll, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kBegin, -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kCommit, -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr) == SQLITE_OK
            && sqlite3_prepare_v3(db, kRollback, -1, SQLITE_PREPARE_PERSISTENT, &rollback, nullptr) == SQLITE_OK;
    }

    // SQLITE_DONE when the statement ran.
    static int Once(sqlite3_stmt* stmt)
    {
        if (!stmt) return SQLITE_MISUSE;
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc;
    }
};

// One write, kept whole so that it can be run again on memory after the file fails.
struct PreferenceStore::Write {
    enum class Kind { PutInt, PutText, Delete, DeleteAll };
    Kind kind;
    // Views into the caller's strings, valid only during the call; whatever must last until the
    // commit is copied into a Pending.
    std::string_view key;
    int intValue = 0;
    std::string_view textValue;

    // SQLITE_DONE when the write is committed.
    int RunOn(Impl& impl) const
    {
        sqlite3_stmt* stmt = nullptr;
        switch (kind) {
        case Kind::PutInt:
            stmt = impl.put;
            if (!stmt) break;
            BindKey(stmt, key);
            sqlite3_bind_int(stmt, 2, intValue);
            break;
        case Kind::PutText:
            stmt = impl.put;
            if (!stmt) break;
            BindKey(stmt, key);
            sqlite3_bind_text(stmt, 2, textValue.data(), static_cast<int>(textValue.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Delete:
            stmt = impl.remove;
            if (!stmt) break;
            BindKey(stmt, key);
            break;
        case Kind::DeleteAll: stmt = impl.removeAll; break;
        }
        // Reported as an error code like a failed step, so Run treats both alike.
        if (!stmt) return SQLITE_MISUSE;
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    }
};

// A write of the open transaction with its own copies of key and text.
struct PreferenceStore::Pending {
    Write::Kind kind;
    std::string key;
    int intValue = 0;
    std::string textValue;
};

PreferenceStore::PreferenceStore() = default;

// Closing saves what the frame had written so far.
PreferenceStore::~PreferenceStore() { Commit(); }

PreferenceStore& PreferenceStore::Open(const std::string& path)
{
    current.reset();
    // The constructor is private, so std::make_unique cannot be used. The old store has already
    // committed and closed, so reopening the same path finds its writes and no lock held by it.
    current.reset(new PreferenceStore());
    // Called with current already set, since FallBackToMemory tells the listener only about the
    // current store.
    current->OpenFile(path);
    return *current;
}

PreferenceStore& PreferenceStore::OpenInMemory()
{
    current.reset();
    current.reset(new PreferenceStore());
    current->impl_ = std::make_unique<Impl>(prefs_file::OpenMemoryStore(nullptr));
    current->impl_->Prepare();
    return *current;
}

PreferenceStore& PreferenceStore::Current()
{
    // Leaves a store even when the file is unusable, because OpenFile then ends in memory.
    if (!current) Open(DefaultPath());
    return *current;
}

void PreferenceStore::Close() { current.reset(); }

void PreferenceStore::CommitCurrent()
{
    // Does not go through Current(), which would open the default file just to commit nothing.
    if (current) current->Commit();
}

void PreferenceStore::SetFailureListener(std::function<void()> listener)
{
    failureListener = std::move(listener);
    if (failureListener && current && current->failed_) failureListener();
}

std::string PreferenceStore::DefaultPath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset: an empty XDG_DATA_HOME with HOME=/h leads to a path under
    // /h/.local/share.
    if (dataHome && *dataHome) return std::string(dataHome) + "/zorbel/prefs.sqlite3";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/zorbel/prefs.sqlite3";
    return {};
}

void PreferenceStore::OpenFile(const std::string& path)
{
    if (path.empty()) {
        failed_ = true;
        Log::Error("Preference store: no data folder is known (XDG_DATA_HOME and HOME are unset); "
                   "progress is kept in memory only for this run");
        impl_ = std::make_unique<Impl>(prefs_file::OpenMemoryStore(nullptr));
        impl_->Prepare();
        return;
    }
    // Set before the first step that can fail, because FallBackToMemory names it in the log and
    // then clears it.
    path_ = path;
    std::string reason;
    if (!prefs_file::EnsureFolder(path, reason)) {
        FallBackToMemory(reason);
        return;
    }
    prefs_file::OpenResult opened = prefs_file::OpenStoreFile(path);
    if (opened.status == prefs_file::OpenStatus::Damaged) {
        std::string aside;
        if (!prefs_file::MoveAside(path, aside, reason)) {
            FallBackToMemory("the file is damaged (" + opened.reason + ") and " + reason);
            return;
        }
        Log::Error("Preference store: " + path + " is damaged (" + opened.reason + "); moved it aside to " + aside
            + " and started a fresh store");
        // Tried once more only: if the fresh file is reported damaged as well, the status check
        // below sends the store to memory.
        opened = prefs_file::OpenStoreFile(path);
    }
    // Until Ok, the connection (if any) only serves to carry the readable values over.
    if (opened.status == prefs_file::OpenStatus::Unusable && !opened.db) {
        opened.db = prefs_file::OpenForReadingOnly(path);
    }
    // Impl takes over the connection even after a failed open, so that FallBackToMemory can copy
    // from it and then close it. It may be null, and then there is nothing to copy.
    impl_ = std::make_unique<Impl>(opened.db);
    if (opened.status != prefs_file::OpenStatus::Ok) {
        FallBackToMemory(opened.reason);
        return;
    }
    if (!impl_->Prepare()) FallBackToMemory(prefs_file::Describe(impl_->db, SQLITE_ERROR));
}

void PreferenceStore::FallBackToMemory(const std::string& reason)
{
    Log::Error(
        "Preference store: cannot use " + path_ + " (" + reason + "); progress is kept in memory only for this run");
    // What the file holds is carried over as last committed; the frame's writes follow.
    if (impl_ && inTransaction_) Impl::Once(impl_->rollback);
    inTransaction_ = false;
    // The old connection is the source of the copy, so it must stay open until this returns;
    // replacing impl_ below closes it.
    sqlite3* memory = prefs_file::OpenMemoryStore(impl_ ? impl_->db : nullptr);
    path_.clear();
    impl_ = std::make_unique<Impl>(memory);
    impl_->Prepare();
    ReplayPending();
    if (!failed_) {
        failed_ = true;
        // Comes after the replay, so a listener that uses the store finds the earlier writes in
        // place. Close empties current before the destructor commits, so a commit that fails there
        // is logged without calling the listener.
        if (failureListener && current.get() == this) failureListener();
    }
}

void PreferenceStore::ReplayPending()
{
    std::vector<Pending> writes;
    writes.swap(pending_);
    for (const Pending& p : writes) {
        const Write write{p.kind, p.key, p.intValue, p.textValue};
        // A write that fails is logged and the later ones still run.
        if (write.RunOn(*impl_) != SQLITE_DONE)
            Log::Error(std::string("Preference store: a write in memory failed: ")
                + prefs_file::Describe(impl_->db, SQLITE_ERROR));
    }
}

void PreferenceStore::Commit()
{
    // True for a store in memory too, since only file writes set inTransaction_.
    if (!inTransaction_ || !impl_) return;
    const int rc = Impl::Once(impl_->commit);
    if (rc == SQLITE_DONE) {
        inTransaction_ = false;
        pending_.clear();
        return;
    }
    // inTransaction_ is still true and pending_ still full here, so the fallback rolls back the
    // open transaction and runs its writes again.
    FallBackToMemory(prefs_file::Describe(impl_->db, rc));
}

PreferenceStore::Stored PreferenceStore::Read(std::string_view key)
{
    Stored stored;
    const int rc = impl_->Lookup(key, stored);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !IsInMemory()) {
        // A file that can no longer be read is left like one that cannot be written.
        FallBackToMemory(prefs_file::Describe(impl_->db, rc));
        // If this lookup fails too, stored keeps its initial type and the key reads as missing.
        impl_->Lookup(key, stored);
    }
    return stored;
}

void PreferenceStore::Run(const Write& write)
{
    if (!IsInMemory()) {
        int rc = inTransaction_ ? SQLITE_DONE : Impl::Once(impl_->begin);
        if (rc == SQLITE_DONE) {
            // Set before the write runs, so that a write that fails right after BEGIN is still
            // rolled back.
            inTransaction_ = true;
            rc = write.RunOn(*impl_);
        }
        if (rc == SQLITE_DONE) {
            // Queued only on success, so the replay leaves out a failing write and the code below
            // runs it once, in its place. If the third put of a frame meets a full disk, the
            // fallback replays the first two and the third follows.
            pending_.push_back({write.kind, std::string(write.key), write.intValue, std::string(write.textValue)});
            return;
        }
        FallBackToMemory(prefs_file::Describe(impl_->db, rc));
    }
    const int rc = write.RunOn(*impl_);
    if (rc == SQLITE_DONE) return;
    Log::Error(std::string("Preference store: a write in memory failed: ") + prefs_file::Describe(impl_->db, rc));
}

bool PreferenceStore::HasKey(std::string_view key) { return Read(key).type != Stored::Type::Missing; }

std::optional<int> PreferenceStore::GetInt(std::string_view key)
{
    const Stored stored = Read(key);
    // Only 32-bit values are ever written; anything wider is not ours and reads as missing.
    if (stored.type != Stored::Type::Integer || stored.integer < std::numeric_limits<int>::min()
        || stored.integer > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(stored.integer);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key)
{
    Stored stored = Read(key);
    if (stored.type != Stored::Type::Text) return std::nullopt;
    // Returning a member of a local would copy it, hence the explicit move and the non-const
    // stored.
    return std::move(stored.text);
}

void PreferenceStore::PutInt(std::string_view key, int value) { Run({Write::Kind::PutInt, key, value, {}}); }

void PreferenceStore::PutString(std::string_view key, std::string_view value)
{
    Run({Write::Kind::PutText, key, 0, value});
}

void PreferenceStore::DeleteKey(std::string_view key) { Run({Write::Kind::Delete, key, 0, {}}); }

// Queued like other writes, so a replay keeps its place in the order: put a, delete all, put b
// leaves only b.
void PreferenceStore::DeleteAll() { Run({Write::Kind::DeleteAll, {}, 0, {}}); }

}  // namespace engine
