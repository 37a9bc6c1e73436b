#pragma once
// The ball-skin catalogue as the game holds it in memory: the skin in use, the
// skins owned, the skins the lucky-skin offer has already shown, and the
// economy's fixed amounts. Persisted through the skin keys of StorageZorbel.
// Init must run before anything else; a second Init reloads the saved state.
#include <vector>

#include "game/progress/json_value.h"

namespace Zorbel {

class ActorData {
public:
    // Price in coins of unlocking a skin in the skins dialog.
    static constexpr int ActorCoin = 100;
    // Least score gained in a lost run that earns the consolation coins.
    static constexpr int CoinAddFailFloor = 20;
    static constexpr int CoinAddFailNum = 1;
    // Coins for every won level (the 3x advert adds three times this on top).
    static constexpr int CoinAddWinNum = 5;
    // Key progress in percent for every won level: five wins make a key.
    static constexpr int KeyAddWinNum = 20;

    // Skin in use.
    static inline int Actor = 0;
    // Owned skins in unlock order, starting with 0 (null until Init).
    static inline JsonValue UnLockList;
    // Skins already offered by the lucky-skin dialog, in offer order, starting with 0 (null until Init).
    static inline JsonValue RecommendList;
    // Skins 1 to 20 that are neither owned nor offered; rebuilt by InitLockedItems.
    static inline std::vector<int> lockedList;

    static void Init();
    // Uses the skin and saves it as the current one.
    static void SetActorIndex(int index);
    // Adds the skin to the owned list and saves the list; the skin is used in
    // memory only, the saved current skin stays as it was.
    static void UnLockActor(int index);
    // Adds the skin to the offered list and saves it.
    static void RecommendActor(int index);
    static void InitLockedItems();
    // A random skin that is neither owned nor offered, or -1 when there is none.
    static int GetRandomLocked();
    // Whether this win is a lucky-skin turn: every third counted win since the app started.
    static bool CanRecommend(bool autoAdd, bool autoReset);

    // Back to the state of a fresh app start (tests run many starts in one process).
    static void Reset();

private:
    static constexpr int kLastOfferedSkin = 20;
    static constexpr int kWinsPerOffer = 3;

    static inline std::vector<int> unlockList;
    static inline std::vector<int> recommendList;
    // Wins counted since the last lucky-skin turn; memory only.
    static inline int RecommendTime = 0;
};

}  // namespace Zorbel
