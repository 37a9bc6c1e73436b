/*
 * Passes typed reads and writes to the current PreferenceStore, giving the caller's default when
 * the store returns no value.
 */
#include "game/progress/preference_base.h"

#include "engine/platform/preference_store.h"

namespace Zorbel {

using engine::PreferenceStore;

std::string PreferenceBase::GetString(std::string_view key, std::string_view dv)
{
    return PreferenceStore::Current().GetString(key).value_or(std::string(dv));
}

void PreferenceBase::PutString(std::string_view key, std::string_view v)
{
    PreferenceStore::Current().PutString(key, v);
}

int PreferenceBase::GetInt(std::string_view key, int dv) { return PreferenceStore::Current().GetInt(key).value_or(dv); }

void PreferenceBase::PutInt(std::string_view key, int v) { PreferenceStore::Current().PutInt(key, v); }

bool PreferenceBase::GetBool(std::string_view key, bool dv)
{
    // Booleans are stored as the integers 1 and 0, and only 1 reads as true: a stored 2 gives
    // false. The default applies only when the key is absent altogether.
    PreferenceStore& store = PreferenceStore::Current();
    if (const std::optional<int> stored = store.GetInt(key)) return *stored == 1;
    // A key that holds something other than an integer exists, and is not 1.
    return store.HasKey(key) ? false : dv;
}

void PreferenceBase::PutBool(std::string_view key, bool v) { PreferenceStore::Current().PutInt(key, v ? 1 : 0); }

}  // namespace Zorbel
