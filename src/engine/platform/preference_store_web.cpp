// The preference store in the browser: the page's localStorage, mirrored in
// memory for reads, every write passed through at once (see the header).
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

// clang-format off
// Each returns 0 when the storage refuses (no localStorage, quota, private mode).
EM_JS(int, zorbel_storage_set, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(int, zorbel_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});
// Every key under the prefix with its value, as one JSON object in a malloc'd
// text (the caller frees it); null when the storage cannot be read.
EM_JS(char*, zorbel_storage_read_all, (const char* prefix), {
    try {
        const p = UTF8ToString(prefix);
        const s = window.localStorage;
        const all = {};
        for (let i = 0; i < s.length; ++i) {
            const k = s.key(i);
            if (k !== null && k.startsWith(p)) all[k.substring(p.length)] = s.getItem(k);
        }
        const text = JSON.stringify(all);
        const size = lengthBytesUTF8(text) + 1;
        const block = _malloc(size);
        stringToUTF8(text, block, size);
        return block;
    } catch (e) { return 0; }
});
// clang-format on

namespace engine {
namespace {

constexpr const char* kPrefix = "zorbel:";
std::unique_ptr<PreferenceStore> current;
std::function<void()> failureListener;

}  // namespace

// Writes are never held back here (see Commit), so none is ever pending.
struct PreferenceStore::Pending {};

// The values as the page holds them, and whether the page still takes writes.
struct PreferenceStore::Impl {
    std::map<std::string, Stored, std::less<>> values;
    bool inPage = false;
};

struct PreferenceStore::Write {
    enum class Kind { PutInt, PutText, Delete, DeleteAll };
    Kind kind;
    std::string_view key;
    int intValue = 0;
    std::string_view textValue;
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::Open(const std::string& path)
{
    current.reset();
    current.reset(new PreferenceStore());
    current->OpenFile(path);
    return *current;
}

PreferenceStore& PreferenceStore::OpenInMemory()
{
    current.reset();
    current.reset(new PreferenceStore());
    current->impl_ = std::make_unique<Impl>();
    return *current;
}

PreferenceStore& PreferenceStore::Current()
{
    if (!current) Open(DefaultPath());
    return *current;
}

void PreferenceStore::Close() { current.reset(); }

std::string PreferenceStore::DefaultPath() { return kPrefix; }

void PreferenceStore::CommitCurrent()
{
    if (current) current->Commit();
}

void PreferenceStore::SetFailureListener(std::function<void()> listener)
{
    failureListener = std::move(listener);
    if (failureListener && current && current->failed_) failureListener();
}

// Every put already went to the page's storage as it was made.
void PreferenceStore::Commit() {}

namespace {

// "i:<decimal>" or "t:<text>"; anything else is kept but read as neither.
void Decode(std::string_view text, long long& integer, std::string& out, int& type)
{
    type = 0;
    if (text.size() >= 2 && text.substr(0, 2) == "t:") {
        out.assign(text.substr(2));
        type = 2;
    } else if (text.size() >= 3 && text.substr(0, 2) == "i:") {
        const std::string digits(text.substr(2));
        char* end = nullptr;
        const long long v = std::strtoll(digits.c_str(), &end, 10);
        if (end && *end == '\0') {
            integer = v;
            type = 1;
        }
    }
}

}  // namespace

void PreferenceStore::OpenFile(const std::string& path)
{
    // The "path" of the browser's store is its key prefix.
    impl_ = std::make_unique<Impl>();
    path_ = path.empty() ? std::string(kPrefix) : path;
    char* block = zorbel_storage_read_all(path_.c_str());
    if (!block) {
        FallBackToMemory("the page's storage cannot be read");
        return;
    }
    const nlohmann::json all = nlohmann::json::parse(block, nullptr, false);
    std::free(block);
    if (all.is_object()) {
        for (const auto& [key, value] : all.items()) {
            if (key.empty() || !value.is_string()) continue;
            Stored stored;
            int type = 0;
            Decode(value.get_ref<const std::string&>(), stored.integer, stored.text, type);
            stored.type = type == 1 ? Stored::Type::Integer : type == 2 ? Stored::Type::Text : Stored::Type::Other;
            impl_->values[key] = std::move(stored);
        }
    }
    impl_->inPage = true;
}

void PreferenceStore::FallBackToMemory(const std::string& reason)
{
    // The values read so far stay: they are what the player has seen.
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->inPage = false;
    path_.clear();
    if (failed_) return;
    failed_ = true;
    Log::Error("Preference store: cannot use the browser's storage (" + reason
        + "); progress is kept in memory only for this visit");
    if (failureListener && current.get() == this) failureListener();
}

PreferenceStore::Stored PreferenceStore::Read(std::string_view key)
{
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? Stored{} : it->second;
}

void PreferenceStore::Run(const Write& write)
{
    Impl& impl = *impl_;
    const std::string pageKey = std::string(kPrefix) + std::string(write.key);
    bool ok = true;
    switch (write.kind) {
    case Write::Kind::PutInt: {
        Stored& s = impl.values[std::string(write.key)];
        s.type = Stored::Type::Integer;
        s.integer = write.intValue;
        s.text.clear();
        if (impl.inPage) ok = zorbel_storage_set(pageKey.c_str(), ("i:" + std::to_string(write.intValue)).c_str());
        break;
    }
    case Write::Kind::PutText: {
        Stored& s = impl.values[std::string(write.key)];
        s.type = Stored::Type::Text;
        s.integer = 0;
        s.text.assign(write.textValue);
        if (impl.inPage) ok = zorbel_storage_set(pageKey.c_str(), ("t:" + s.text).c_str());
        break;
    }
    case Write::Kind::Delete:
        if (auto it = impl.values.find(write.key); it != impl.values.end()) impl.values.erase(it);
        if (impl.inPage) ok = zorbel_storage_remove(pageKey.c_str());
        break;
    case Write::Kind::DeleteAll:
        if (impl.inPage)
            for (const auto& [key, value] : impl.values) ok = zorbel_storage_remove((kPrefix + key).c_str()) && ok;
        impl.values.clear();
        break;
    }
    if (!ok) FallBackToMemory("it refused a write");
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
    return std::move(stored.text);
}

void PreferenceStore::PutInt(std::string_view key, int value) { Run({Write::Kind::PutInt, key, value, {}}); }

void PreferenceStore::PutString(std::string_view key, std::string_view value)
{
    Run({Write::Kind::PutText, key, 0, value});
}

void PreferenceStore::DeleteKey(std::string_view key) { Run({Write::Kind::Delete, key, 0, {}}); }

void PreferenceStore::DeleteAll() { Run({Write::Kind::DeleteAll, {}, 0, {}}); }

}  // namespace engine
