/*
 * Keeps the skin lists in memory as JSON and writes changes through to StorageZorbel. Init loads
 * them, the unlock and offer methods append and save, and InitLockedItems derives plain integer
 * lists from them, which GetRandomLocked rebuilds before each draw.
 */
#include "game/progress/actor_data.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "game/progress/json_list.h"
#include "game/progress/storage_zorbel.h"

namespace Zorbel {
namespace {
const engine::StaticReset kReset("ActorData", [] { ActorData::Reset(); });
}  // namespace

namespace {

void CopyInts(const JsonValue& list, std::vector<int>& into)
{
    // Anything but an array, such as the null before Init, copies nothing.
    const size_t count = list.is_array() ? list.size() : 0;
    for (size_t i = 0; i < count; ++i) into.push_back(JsonList::OptInt(list, i, 0));
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void ActorData::Init()
{
    UnLockList = StorageZorbel::GetActorList();
    Actor = StorageZorbel::GetActorIndex();
    RecommendList = StorageZorbel::GetRecommendList();
}

void ActorData::SetActorIndex(int index)
{
    Actor = index;
    StorageZorbel::SetActorIndex(index);
}

void ActorData::UnLockActor(int index)
{
    // Owning a skin twice would list it twice.
    std::vector<int> owned;
    CopyInts(UnLockList, owned);
    if (!Contains(owned, index)) JsonList::Put(UnLockList, index);
    // The skin comes into use even when it was already owned.
    Actor = index;
    StorageZorbel::SetActorList(UnLockList);
}

void ActorData::RecommendActor(int index)
{
    JsonList::Put(RecommendList, index);
    StorageZorbel::SetRecommendList(RecommendList);
}

void ActorData::InitLockedItems()
{
    unlockList.clear();
    lockedList.clear();
    recommendList.clear();
    CopyInts(UnLockList, unlockList);
    CopyInts(RecommendList, recommendList);
    // Skin 0 is owned from the start and never offered.
    for (int skin = 1; skin <= kLastOfferedSkin; ++skin) {
        if (!Contains(unlockList, skin) && !Contains(recommendList, skin)) lockedList.push_back(skin);
    }
}

int ActorData::GetRandomLocked()
{
    InitLockedItems();
    if (lockedList.empty()) return -1;
    // The list size is passed as the upper bound, so the draw relies on Range leaving that bound
    // out.
    return lockedList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lockedList.size())))];
}

bool ActorData::CanRecommend(bool autoAdd, bool autoReset)
{
    if (autoAdd) ++RecommendTime;
    // The count is copied before the reset so the answer still sees it. With both flags set, calls
    // give false, false, true and start over; without autoReset the answer stays true from the
    // third win on.
    const int counted = RecommendTime;
    if (counted >= kWinsPerOffer && autoReset) RecommendTime = 0;
    return counted >= kWinsPerOffer;
}

void ActorData::Reset()
{
    Actor = 0;
    UnLockList = JsonValue();
    RecommendList = JsonValue();
    lockedList.clear();
    unlockList.clear();
    recommendList.clear();
    RecommendTime = 0;
}

}  // namespace Zorbel
