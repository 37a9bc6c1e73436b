#include "game/progress/storage_zorbel.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace Zorbel {
namespace {

// A saved text quoted in a log line, cut short when long.
std::string Quoted(const std::string& text)
{
    constexpr size_t kShown = 80;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

}  // namespace

int StorageZorbel::GetLevel() { return GetInt(kLevel, 0); }
void StorageZorbel::SetLevel(int value) { PutInt(kLevel, value); }
int StorageZorbel::GetScoreCurr() { return GetInt(kScoreCurr, 0); }
void StorageZorbel::SetScoreCurr(int value) { PutInt(kScoreCurr, value); }
int StorageZorbel::GetScoreBest() { return GetInt(kScoreBest, 0); }
void StorageZorbel::SetScoreBest(int value) { PutInt(kScoreBest, value); }

int StorageZorbel::GetCoin() { return GetInt(kCoin, 0); }

void StorageZorbel::AddCoin(int value)
{
    // Widened so that a huge gain or loss cannot wrap around; there is no upper bound.
    const long long sum = static_cast<long long>(GetCoin()) + value;
    PutInt(kCoin, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

int StorageZorbel::GetKeys() { return GetInt(kKeys, 0); }

void StorageZorbel::AddKeys(int value)
{
    const long long sum = static_cast<long long>(GetKeys()) + value;
    PutInt(kKeys, static_cast<int>(std::clamp<long long>(sum, 0, kMaxKeys)));
}

int StorageZorbel::GetKeyProgress() { return GetInt(kKeyProgress, 0); }

void StorageZorbel::AddKeyProgress(int value)
{
    // Widened: a damaged stored progress near the integer limit must not overflow.
    const long long sum = static_cast<long long>(GetKeyProgress()) + value;
    int progress = sum >= kKeyProgressFull ? kKeyProgressFull : static_cast<int>(sum < INT_MIN ? INT_MIN : sum);
    if (progress >= kKeyProgressFull) {
        // A full bar gives one key (none beyond the third); the surplus is not carried over.
        AddKeys(1);
        progress = 0;
    }
    PutInt(kKeyProgress, progress);
}

int StorageZorbel::GetActorIndex() { return GetInt(kActorIndex, 0); }
void StorageZorbel::SetActorIndex(int value) { PutInt(kActorIndex, value); }

JsonValue StorageZorbel::GetActorList() { return GetList(kActorList); }
void StorageZorbel::SetActorList(const JsonValue& list) { SetList(kActorList, list); }
JsonValue StorageZorbel::GetRecommendList() { return GetList(kRecommendList); }
void StorageZorbel::SetRecommendList(const JsonValue& list) { SetList(kRecommendList, list); }

bool StorageZorbel::GetMusic() { return GetBool(kSetMusic, true); }
void StorageZorbel::SetMusic(bool value) { PutBool(kSetMusic, value); }
bool StorageZorbel::GetSound() { return GetBool(kSetSound, true); }
void StorageZorbel::SetSound(bool value) { PutBool(kSetSound, value); }
bool StorageZorbel::GetVibration() { return GetBool(kSetVibration, true); }
void StorageZorbel::SetVibration(bool value) { PutBool(kSetVibration, value); }

JsonValue StorageZorbel::GetList(std::string_view key)
{
    // Skin 0 is always owned, so a list never saved reads as [0]. An empty
    // array "[]" is saved text, and reads as empty.
    JsonValue fallback = JsonValue::array({0});
    const std::string text = GetString(key, "");
    if (text.empty()) return fallback;
    JsonValue parsed = JsonValue::parse(text, nullptr, false);
    if (parsed.is_array()) {
        // Skin numbers are flat; a nested element (damage) counts as 0 and is not kept nested.
        for (JsonValue& element : parsed)
            if (element.is_structured()) element = 0;
        return parsed;
    }
    // The game only ever writes arrays: anything else is damage, and the player keeps skin 0.
    engine::Log::Error("StorageZorbel: \"" + std::string(key) + "\" holds " + Quoted(text)
        + ", which is not a JSON array; reading it as [0]");
    return fallback;
}

void StorageZorbel::SetList(std::string_view key, const JsonValue& list)
{
    // Compact text such as [0,3,7]; the error handler keeps a bad UTF-8 text from throwing.
    PutString(key, list.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

}  // namespace Zorbel
