#pragma once
// Puts back the static state the game's classes keep between runs (event
// system, screen size, sound manager, application root, framework, host
// bridge, skin catalogue, switches), so a test that builds the game's scene
// starts clean. Add a class here when it gains static state.
#include "app/app_setup.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/screen/dialogs/dlg_setting.h"

namespace testsupport {

inline void ResetGameStatics()
{
    engine::EventSystem::Current().Reset();
    engine::Screen::Reset();
    SoundMgr::ResetStatics();
    GameApp::ResetStatics();
    ResetAppFrameworkStatics();
    Mirelo::MireloBridge::ResetStatics();
    Mirelo::MireloPlatDesktop::Defaults() = {};
    Zorbel::ActorData::Reset();
    Zorbel::ZorbelConfig::vibration.Reset();
    Zorbel::DlgSetting::debugLevels = false;
    Zorbel::StorageZorbel::ForgetReportedDamage();
}

}  // namespace testsupport
