/*
 * Runs the cycle of level runs. OnCreate prepares the HUD, music and level database, then
 * PlayStart reads the saved score and level and rebuilds tower, ball, HUD and camera from them. A
 * win stores the next level and opens its dialog; a death waits out a short beat and then leads to
 * a revive offer or the game over. One run hands its result to the next only through
 * StorageZorbel, so results must be stored before PlayStart runs again.
 */
#include "game/screen/zorbel_activity.h"

#include "app/actions.h"
#include "app/game_app.h"
#include "app/toast.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/ball/player_controller.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/camera_follow.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/screen/dialogs/dlg_leave_game.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/gradient_background.h"
#include "game/screen/transition.h"
#include "game/screen/zorbel_table.h"
#include "game/tower/level_controller.h"
#include "game/tower/level_database.h"
#include "game/tower/pool_simple.h"

namespace Zorbel {

// The static accessors serve callers that hold no screen: with no Instance they give null or 0,
// and SetScoreValue does nothing.
ZorbelTable* ZorbelActivity::Table() { return Instance ? Instance->table.Get() : nullptr; }
int ZorbelActivity::Score() { return Instance ? Instance->score : 0; }
void ZorbelActivity::SetScoreValue(int value)
{
    if (Instance) Instance->score = value;
}
int ZorbelActivity::BestScore() { return Instance ? Instance->bestScore : 0; }
int ZorbelActivity::CurrentLevelIndex() { return Instance ? Instance->currentLevelIndex : 0; }

void ZorbelActivity::Awake()
{
    Instance = this;
    // Must exist before OnCreate, because PlayStart and the result methods use it without a null
    // check.
    advConfig = std::make_shared<InterstitialConfig>();
    GameFlow::SetCurrent(this);
}

void ZorbelActivity::OnDestroy()
{
    // Another screen may have taken Instance over in its own Awake; its failure listener must then
    // stay in place too.
    if (Instance == this) {
        Instance = nullptr;
        engine::PreferenceStore::SetFailureListener(nullptr);
    }
    if (GameFlow::Current() == this) GameFlow::SetCurrent(nullptr);
}

void ZorbelActivity::OnCreate()
{
    Activity::OnCreate();
    // The player hears once when progress stops being saved (a full disk, a
    // locked or unwritable store), also when that happened before the screen was up.
    engine::PreferenceStore::SetFailureListener([] { ToastUtil::show(std::string(kProgressNotSaved)); });
    ActorData::Init();
    if (ZorbelTable* t = table.Get()) t->OnCreate();
    if (ResZorbel* res = ResZorbel::Instance.Get()) SoundMgr::play(false, res->music);
    // PlayStart picks its level from the database, so this has to come first.
    if (levelDatabase) levelDatabase->Init();
    DlgSetting::SetGameSet();
    PlayStart();
}

void ZorbelActivity::PlayStart()
{
    // After a win the stored score carries on into this run; after a game over it is 0.
    score = StorageZorbel::GetScoreCurr();
    bestScore = StorageZorbel::GetScoreBest();
    currentLevelIndex = StorageZorbel::GetLevel();
    advConfig->OnPlayStart(score, currentLevelIndex + 1);
    revived = false;
    deathBeat_.Kill();  // a new run: a death beat still playing opens nothing
    runStartFrame = engine::Time::frameCount();
    level = levelDatabase ? levelDatabase->GetRandomLevel(currentLevelIndex) : Level{};

    engine::GameObject* platformTemplate = nullptr;
    if (level.levelPlatformType) platformTemplate = engine::Resources::Load(level.levelPlatformType->templateObject);
    auto pool = std::make_shared<PoolSimple>("Platform", platformTemplate, PLATFORMS_ON_START, true, nullptr);
    if (LevelController* tower = levelController.Get()) {
        // Init empties the tower and takes the pool and level, so it must precede the spawn.
        tower->Init(pool, level);
        tower->SpawnPlatforms(PLATFORMS_ON_START);
    }
    if (PlayerController* ball = role.Get()) ball->Init();
    if (ZorbelTable* t = table.Get())
        t->Init(currentLevelIndex + 1, static_cast<int>(level.levelPlatformsData.size()), score);

    engine::Camera* camera = engine::Camera::main();
    ResZorbel* res = ResZorbel::Instance.Get();
    if (camera && res && res->projectData && res->projectData->isOrthographicCamera) camera->SetOrthographic(true);
    if (level.levelColorPreset) {
        if (GradientBackground* bg = gradientBackground.Get())
            bg->SetColor(level.levelColorPreset->cameraStartColor, level.levelColorPreset->cameraEndColor);
        if (camera) camera->SetBackgroundColor(level.levelColorPreset->cameraStartColor);
    }
    if (CameraFollow* follow = cameraFollow.Get()) follow->Init();
    if (ZorbelTable* t = table.Get()) t->CoinUpdate();
}

void ZorbelActivity::PlayGame(bool transaction)
{
    // Without a Transition the run starts at once, uncovered.
    if (transaction && Transition::Instance)
        Transition::Instance->Show();
    else
        PlayStart();
}

void ZorbelActivity::OnGameWin()
{
    if (ResZorbel* res = ResZorbel::Instance.Get()) SoundMgr::play(res->sGameWin, "");
    StorageZorbel::SetScoreCurr(score);
    // Only storage moves on; currentLevelIndex changes when PlayStart reads it back. Winning index
    // 4 stores 5, which the HUD shows as level 6.
    StorageZorbel::SetLevel(currentLevelIndex + 1);
    if (engine::ParticleSystem* ps = winParticle.Get()) ps->Play();
    advConfig->OnPlayGameWin(score);
    DlgGameWin::ShowDlg();
    onLevelResult.Invoke("win");
}

void ZorbelActivity::CheckGameOverRevive()
{
    // A new best counts from the moment of death, whether or not a revive follows.
    if (score > bestScore) {
        bestScore = score;
        StorageZorbel::SetScoreBest(bestScore);
    }
    deathBeat_.Kill();
    // The delayed call goes through a handle, so it does nothing if the screen is gone when the
    // beat ends.
    const engine::Handle<ZorbelActivity> self(this);
    deathBeat_ = Actions::delay(this, kDeathBeatSeconds, [self] {
        if (ZorbelActivity* screen = self.Get()) screen->OpenDeathDialog();
    });
}

void ZorbelActivity::OpenDeathDialog()
{
    // With a score of 120 and a preScore of 100, gained is 20: the revive is offered only if
    // reviveScore is at most 20 and this run has had no revive yet.
    const int gained = score - advConfig->preScore;
    if (gained < ZorbelConfig::reviveScore || revived)
        OnGameOver();
    else
        DlgGameRevive::ShowDlg();
}

void ZorbelActivity::OnGameOver()
{
    DlgGameOver::ShowDlg(score - advConfig->preScore);
    advConfig->OnPlayGameOver(score);
    // The stored level is left alone, so the next run has the same level number but starts from
    // score 0.
    StorageZorbel::SetScoreCurr(0);
    onLevelResult.Invoke("gameover");
}

void ZorbelActivity::OnReviveOk(float /*duration*/)
{
    if (PlayerController* ball = role.Get()) ball->ResetPlayer();
    revived = true;
}

void ZorbelActivity::OnReviveSkip() { OnGameOver(); }

void ZorbelActivity::OnBackPressed(bool /*sound*/)
{
    // Leaving throws the run away, so the player is asked first.
    SoundMgr::play(ResAudio::GameMenu);
    DlgLeaveGame::ShowDlg();
}

}  // namespace Zorbel
