// The saved skin lists as a damaged store could hold them: the first line of
// the input is the owned list's text, the rest the offered list's (absent when
// there is no newline). They are read back the way the game starts, and then
// grown the way wins and purchases grow them.
#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/platform/preference_store.h"
#include "fuzz_support.h"
#include "game/progress/actor_data.h"
#include "game/progress/json_list.h"
#include "game/progress/storage_zorbel.h"

using Zorbel::ActorData;
using Zorbel::StorageZorbel;

namespace {

void StoreText(std::string_view key, const std::string* text)
{
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (text) {
        store.PutString(key, *text);
    } else {
        store.DeleteKey(key);
    }
}

// A list the game itself wrote must read back as an array holding `skin`, the
// one just added (a skin already owned is not listed again, so it need not be last).
void ExpectSavedList(const JsonValue& saved, int skin, const std::string& input)
{
    if (!saved.is_array() || saved.empty()) fuzzsupport::Broken("a saved list does not read back", input);
    for (size_t i = 0; i < saved.size(); ++i)
        if (Zorbel::JsonList::OptInt(saved, i, -1) == skin) return;
    fuzzsupport::Broken("a saved list lost the skin just added", input);
}

// How often a skin number is in a list, read as the game reads it.
int Count(const JsonValue& list, int skin)
{
    int n = 0;
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) n += Zorbel::JsonList::OptInt(list, i, -1) == skin;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        fuzzsupport::QuietLog();
        engine::PreferenceStore::OpenInMemory();
        engine::Random::InitState(1);
        return true;
    }();
    (void)ready;

    const std::string input = fuzzsupport::Text(data, size);
    const size_t newline = input.find('\n');
    const std::string owned = input.substr(0, newline);
    const std::string offered = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    StoreText(StorageZorbel::kActorList, &owned);
    StoreText(StorageZorbel::kRecommendList, newline == std::string::npos ? nullptr : &offered);

    // The start of the game, then a lucky-skin turn and a purchase.
    ActorData::Reset();
    ActorData::Init();
    ActorData::InitLockedItems();
    for (int skin : ActorData::lockedList)
        if (skin < 1 || skin > 20) fuzzsupport::Broken("a locked skin outside 1..20", input);
    const int lucky = ActorData::GetRandomLocked();
    if (lucky != -1 && (lucky < 1 || lucky > 20)) fuzzsupport::Broken("an offered skin outside 1..20", input);

    // The lists read from the store are arrays (else the fallback [0]); growing them saves arrays again.
    const bool ownedIsList = ActorData::UnLockList.is_array();
    const bool offeredIsList = ActorData::RecommendList.is_array();
    const int skin = lucky == -1 ? 5 : lucky;
    const int ownedBefore = Count(ActorData::UnLockList, skin);
    ActorData::RecommendActor(skin);
    ActorData::UnLockActor(skin);
    // A skin owned already is not listed again; a new one is added at the end.
    if (ownedIsList && ownedBefore == 0) ExpectSavedList(StorageZorbel::GetActorList(), skin, input);
    if (ownedIsList && Count(StorageZorbel::GetActorList(), skin) != std::max(ownedBefore, 1))
        fuzzsupport::Broken("a skin unlocked twice is listed twice", input);
    if (offeredIsList) ExpectSavedList(StorageZorbel::GetRecommendList(), skin, input);

    // The next start reads what was just written.
    ActorData::Init();
    ActorData::InitLockedItems();
    ActorData::GetRandomLocked();
    ActorData::Reset();
    return 0;
}
