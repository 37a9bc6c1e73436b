#include "game/progress/storage_zorbel.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/platform/preference_store.h"

namespace Zorbel {
namespace {

const engine::StaticReset kReset("StorageZorbel", [] { StorageZorbel::ForgetReportedDamage(); });

// A saved text quoted in a log line, cut short when long.
std::string Quoted(const std::string& text)
{
    constexpr size_t kShown = 80;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// Keys whose damage was already logged in this run: one line each, not one per read.
std::vector<std::string>& ReportedKeys()
{
    static std::vector<std::string> reported;
    return reported;
}

void ReportDamage(std::string_view key, const std::string& what, int readAs)
{
    std::vector<std::string>& reported = ReportedKeys();
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
    reported.emplace_back(key);
    engine::Log::Error(
        "StorageZorbel: \"" + std::string(key) + "\" holds " + what + "; reading it as " + std::to_string(readAs));
}

}  // namespace

void StorageZorbel::ForgetReportedDamage() { ReportedKeys().clear(); }

int StorageZorbel::GetRanged(std::string_view key, int dv, int lowest, int highest)
{
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::optional<int> stored = store.GetInt(key);
    if (!stored) {
        if (store.HasKey(key)) ReportDamage(key, "a value that is not a 32-bit integer", dv);
        return dv;
    }
    const int value = std::clamp(*stored, lowest, highest);
    if (value != *stored)
        ReportDamage(key,
            std::to_string(*stored) + ", outside " + std::to_string(lowest) + " to " + std::to_string(highest), value);
    return value;
}

int StorageZorbel::GetLevel() { return GetRanged(kLevel, 0, 0, kMaxLevel); }
void StorageZorbel::SetLevel(int value) { PutInt(kLevel, std::clamp(value, 0, kMaxLevel)); }
int StorageZorbel::GetScoreCurr() { return GetRanged(kScoreCurr, 0, 0, std::numeric_limits<int>::max()); }
void StorageZorbel::SetScoreCurr(int value) { PutInt(kScoreCurr, std::max(value, 0)); }
int StorageZorbel::GetScoreBest() { return GetRanged(kScoreBest, 0, 0, std::numeric_limits<int>::max()); }
void StorageZorbel::SetScoreBest(int value) { PutInt(kScoreBest, std::max(value, 0)); }

int StorageZorbel::GetCoin() { return GetRanged(kCoin, 0, 0, std::numeric_limits<int>::max()); }

void StorageZorbel::AddCoin(int value)
{
    // Widened so that a huge gain or loss cannot wrap around; there is no upper bound.
    const long long sum = static_cast<long long>(GetCoin()) + value;
    PutInt(kCoin, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

int StorageZorbel::GetKeys() { return GetRanged(kKeys, 0, 0, kMaxKeys); }

void StorageZorbel::AddKeys(int value)
{
    const long long sum = static_cast<long long>(GetKeys()) + value;
    PutInt(kKeys, static_cast<int>(std::clamp<long long>(sum, 0, kMaxKeys)));
}

int StorageZorbel::GetKeyProgress() { return GetRanged(kKeyProgress, 0, 0, kKeyProgressFull - 1); }

void StorageZorbel::AddKeyProgress(int value)
{
    // Widened, so that no gain can wrap around.
    const long long sum = static_cast<long long>(GetKeyProgress()) + value;
    int progress = static_cast<int>(std::clamp<long long>(sum, 0, kKeyProgressFull));
    if (progress >= kKeyProgressFull) {
        // A full bar gives one key (none beyond the third); the surplus is not carried over.
        AddKeys(1);
        progress = 0;
    }
    PutInt(kKeyProgress, progress);
}

int StorageZorbel::GetActorIndex()
{
    // A skin number outside the catalogue is damage, never a skin to wear or sell.
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::optional<int> stored = store.GetInt(kActorIndex);
    if (stored && *stored >= 0 && *stored < kSkinCount) return *stored;
    if (store.HasKey(kActorIndex))
        ReportDamage(kActorIndex,
            stored ? "skin " + std::to_string(*stored) + ", which does not exist" : "a value that is not a skin number",
            0);
    return 0;
}
void StorageZorbel::SetActorIndex(int value) { PutInt(kActorIndex, value >= 0 && value < kSkinCount ? value : 0); }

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
