#pragma once
// Every saved key of the game, with its type, range and default. All progress
// goes through here; the changes of one frame are saved together at its end.
#include <string_view>

#include "game/progress/json_value.h"
#include "game/progress/preference_base.h"

namespace Zorbel {

class StorageZorbel : public PreferenceBase {
public:
    static constexpr std::string_view kLevel = "ZorbelLevel";
    static constexpr std::string_view kScoreCurr = "ZorbelScoreCurr";
    static constexpr std::string_view kScoreBest = "ZorbelScoreBest";
    static constexpr std::string_view kCoin = "ZorbelCoin";
    static constexpr std::string_view kKeys = "ZorbelKeys";
    static constexpr std::string_view kKeyProgress = "ZorbelKeyProgress";
    static constexpr std::string_view kActorIndex = "ZorbelActorIndex";
    static constexpr std::string_view kActorList = "ZorbelActorList";
    static constexpr std::string_view kRecommendList = "ZorbelRecommendList";
    static constexpr std::string_view kSetMusic = "ZorbelSetMusic";
    static constexpr std::string_view kSetSound = "ZorbelSetSound";
    static constexpr std::string_view kSetVibration = "ZorbelSetVibration";

    static constexpr int kMaxKeys = 3;
    static constexpr int kKeyProgressFull = 100;
    // The highest level index a store may hold (the generator's range).
    static constexpr int kMaxLevel = 1000000;
    // Skins are numbered 0 to kSkinCount - 1.
    static constexpr int kSkinCount = 21;

    // Every read checks the saved value against its range: a value of the wrong
    // type or out of range is damage, read as the default (wrong type) or the
    // nearest bound, with one log line per key and run.

    // 0-based index of the level to play next.
    static int GetLevel();
    static void SetLevel(int value);
    // Running score carried from one won level into the next.
    static int GetScoreCurr();
    static void SetScoreCurr(int value);
    static int GetScoreBest();
    static void SetScoreBest(int value);

    // Coin balance, never below 0.
    static int GetCoin();
    static void AddCoin(int value);
    // Keys held, 0 to 3.
    static int GetKeys();
    static void AddKeys(int value);
    // Percent towards the next key, 0 to 99; reaching 100 gives a key and starts again at 0.
    static int GetKeyProgress();
    static void AddKeyProgress(int value);

    // The ball skin in use.
    static int GetActorIndex();
    static void SetActorIndex(int value);
    // Owned skins and skins already offered, as JSON arrays of skin numbers; a
    // fresh array on every call, [0] when nothing is saved yet.
    static JsonValue GetActorList();
    static void SetActorList(const JsonValue& list);
    static JsonValue GetRecommendList();
    static void SetRecommendList(const JsonValue& list);

    // The settings switches, all on when never set.
    static bool GetMusic();
    static void SetMusic(bool value);
    static bool GetSound();
    static void SetSound(bool value);
    static bool GetVibration();
    static void SetVibration(bool value);

    // A new run: damage is logged again (tests run many starts in one process).
    static void ForgetReportedDamage();

private:
    static JsonValue GetList(std::string_view key);
    static int GetRanged(std::string_view key, int dv, int lowest, int highest);
    static void SetList(std::string_view key, const JsonValue& list);
};

}  // namespace Zorbel
