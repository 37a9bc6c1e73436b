#pragma once
// The game screen: the one activity of the app and the hub of play. It starts
// every level run from saved progress, keeps the run's score, saves what
// outlives the run, paces the full-screen adverts and opens the result
// dialogs, whose closing starts the next run.
#include <memory>
#include <string_view>

#include "app/activity.h"
#include "engine/core/event.h"
#include "engine/tween/tween_handle.h"
#include "game/ball/game_flow.h"
#include "game/screen/interstitial_config.h"
#include "game/tower/level.h"

namespace engine {
class ParticleSystem;
}

namespace Zorbel {

class CameraFollow;
class GradientBackground;
class LevelController;
class LevelDatabase;
class PlayerController;
class ZorbelTable;

class ZorbelActivity : public Activity, public GameFlow {
public:
    static constexpr int PLATFORMS_ON_START = 50;
    static inline engine::Handle<ZorbelActivity> Instance;
    // The toast shown when progress can no longer be saved.
    static constexpr std::string_view kProgressNotSaved = "Progress can't be saved";

    // Editor data.
    engine::Handle<PlayerController> role;
    engine::Handle<LevelController> levelController;
    engine::Handle<CameraFollow> cameraFollow;
    engine::Handle<GradientBackground> gradientBackground;
    engine::Handle<ZorbelTable> table;
    std::shared_ptr<LevelDatabase> levelDatabase;
    engine::Handle<engine::ParticleSystem> winParticle;

    // The death is seen before it is judged: the ball's breakup and the
    // platform's pulse play in full view for this long before the revive or
    // game-over dialog opens.
    static constexpr float kDeathBeatSeconds = 0.7f;

    bool revived = false;
    int score = 0;
    int bestScore = 0;
    int currentLevelIndex = 0;
    std::shared_ptr<InterstitialConfig> advConfig;

    // Raised with "win" or "gameover" when a run ends (automation and tests listen).
    engine::Event<const char*> onLevelResult;
    // The frame at which the current run started.
    unsigned long long runStartFrame = 0;

    static ZorbelTable* Table();
    static int Score();
    static void SetScoreValue(int value);
    static int BestScore();
    static int CurrentLevelIndex();

    void Awake() override;
    void OnDestroy() override;
    void OnCreate() override;
    void OnBackPressed(bool sound) override;
    void OnAppResume() override { Activity::OnAppResume(); }

    void PlayStart();
    // With transaction: behind the level transition, which starts the run while the screen is covered.
    void PlayGame(bool transaction);
    void OnGameWin() override;
    void CheckGameOverRevive() override;
    void OnGameOver();
    void OnReviveOk(float duration);
    void OnReviveSkip();

    // The ball's view of the running score.
    int GetScore() override { return score; }
    void SetScore(int value) override { score = value; }

    // The level of the current run (held until the next run replaces it).
    const Level& CurrentLevel() const { return level; }

private:
    // After the death beat: the revive offer, or the game over.
    void OpenDeathDialog();

    Level level;
    engine::TweenHandle deathBeat_;
};

}  // namespace Zorbel
