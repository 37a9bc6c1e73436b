#pragma once
// Every saved key of the game, with its type and default. All progress goes
// through here; each change is written and flushed before it returns.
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

private:
    static JsonValue GetList(std::string_view key);
    static void SetList(std::string_view key, const JsonValue& list);
};

}  // namespace Zorbel
