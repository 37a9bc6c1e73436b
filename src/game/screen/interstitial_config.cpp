/*
 * Adds up points at each result and asks for an advert once there are enough. OnPlayStart has to
 * run before each run's result, because OnPlayGameOver measures the gain from the score stored
 * there.
 */
#include "game/screen/interstitial_config.h"

#include <memory>
#include <string>

#include "app/actions.h"
#include "app/game_app.h"
#include "bridge/mirelo_bridge.h"

namespace Zorbel {

void InterstitialConfig::OnPlayStart(int preScore_, int level)
{
    preScore = preScore_;
    startLevel = level;
}

void InterstitialConfig::OnPlayGameOver(int nowScore)
{
    const int gained = nowScore - preScore;
    // Starting from 40, a run that ends on 50 gained 10 and adds 2 points; one that ends on 51
    // adds 3.
    advJiFen += gained > 10 ? kStrongLossPoints : kWeakLossPoints;
    if (advJiFen >= kThreshold) RequestAfter(kGameOverDelay, "GameOver");
}

void InterstitialConfig::OnPlayGameWin(int /*nowScore*/)
{
    advJiFen += kWinPoints;
    // Two wins in a row from an empty counter reach the threshold, 5 + 5 = 10.
    if (advJiFen >= kThreshold) RequestAfter(kGameWinDelay, "GameWin");
}

void InterstitialConfig::RequestAfter(float delay, const char* scene)
{
    // Anchored on the application root, whose delays are never cancelled.
    GameApp* root = GameApp::Instance.Get();
    if (!root) return;
    std::weak_ptr<InterstitialConfig> self = weak_from_this();
    std::string sceneName = scene;
    Actions::delay(root, delay, [self, sceneName] {
        if (self.expired()) return;
        if (Mirelo::IMireloBridge* plat = Mirelo::MireloBridge::Plat())
            plat->AdInterstitialShow(
                sceneName,
                [self] {
                    if (auto pacing = self.lock()) pacing->advJiFen = 0;
                },
                nullptr);
    });
}

}  // namespace Zorbel
