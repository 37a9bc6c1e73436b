#pragma once
// Pacing of full-screen adverts between level runs: every win and every game
// over adds points, and at 10 points an advert is asked for shortly after the
// result dialog opens. Only an advert the host confirms as shown empties the
// counter, so a failed or unanswered request asks again at the next result.
#include <memory>

namespace Zorbel {

// Owned through a shared pointer: a delayed request holds a weak one, so a
// request that fires after the game screen is gone does nothing.
class InterstitialConfig : public std::enable_shared_from_this<InterstitialConfig> {
public:
    static constexpr int kThreshold = 10;
    static constexpr int kWinPoints = 5;
    static constexpr int kStrongLossPoints = 3;  // more than 10 points gained in the run
    static constexpr int kWeakLossPoints = 2;
    static constexpr float kGameOverDelay = 0.6f;
    static constexpr float kGameWinDelay = 0.8f;

    int advJiFen = 0;  // points since the last advert shown; not saved
    int preScore = 0;  // the running score when the current run started

    void OnPlayStart(int preScore, int level);
    void OnPlayGameOver(int nowScore);
    void OnPlayGameWin(int nowScore);

private:
    void RequestAfter(float delay, const char* scene);
    int startLevel = 0;
};

}  // namespace Zorbel
