/*
 * Flips the saved switches and puts them into force as they change. A click writes the opposite of
 * the stored value, applies it, then redraws the toggles from storage, so the picture and the
 * saved value agree. Music and sound go through SetGameSet, which is static and needs no dialog;
 * vibration is copied straight into ZorbelConfig. A level-jump button saves the level from its
 * label, closes the dialog and starts play.
 */
#include "game/screen/dialogs/dlg_setting.h"

#include <cctype>
#include <charconv>
#include <string>

#include "app/toggle_image.h"
#include "app/touch_registration.h"
#include "audio/sound_mgr.h"
#include "engine/core/static_resets.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {
namespace {
const engine::StaticReset kReset("DlgSetting", [] { DlgSetting::debugLevels = false; });
}  // namespace

namespace {

engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

void DlgSetting::ShowDlg()
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgSetting: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgSetting>(res->layDlgSet, "layDlgSet");
        if (!_dlg) return;
    }
    _dlg->Show(GameScreenOwner());
}

bool DlgSetting::IsShow() { return _dlg && _dlg->Showing; }

void DlgSetting::SetGameSet()
{
    // Music off is only a volume of 0; nothing is stopped here. Effects use a mute flag with the
    // opposite sense of the saved switch, so sound on means MuteSound is false.
    SoundMgr::s_MusicVolume(StorageZorbel::GetMusic() ? kMusicOnVolume : 0.0f);
    SoundMgr::MuteSound = !StorageZorbel::GetSound();
}

void DlgSetting::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    CanceledOnTouchOutside = true;
    GameAppTouch::SetCommTouch(btnVibration.Get(), this);
    GameAppTouch::SetCommTouch(btnMusic.Get(), this);
    GameAppTouch::SetCommTouch(btnSound.Get(), this);
    GameAppTouch::SetCommTouch(btnClose.Get(), this);
    // The jump buttons are registered even when their row is hidden, because the row's visibility
    // is decided later, at each showing.
    for (auto& jump : Tests) GameAppTouch::SetCommTouch(jump.Get(), this);
}

void DlgSetting::OnShown()
{
    if (testsRow) testsRow->SetActive(debugLevels);
    SetToggles();
}

void DlgSetting::SetToggles()
{
    if (ToggleImage* t = imgVibration.Get()) t->SetOpen(StorageZorbel::GetVibration());
    if (ToggleImage* t = imgMusic.Get()) t->SetOpen(StorageZorbel::GetMusic());
    if (ToggleImage* t = imgSound.Get()) t->SetOpen(StorageZorbel::GetSound());
}

// Trims white space and drops one leading plus, which from_chars does not accept, then requires
// the number to use up all that is left. So " +12 " gives 12, while "12a", a blank label and a
// number too large for int all give 0.
int DlgSetting::ParseLevelLabel(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin < end && text[begin] == '+') ++begin;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || first == last) return 0;
    return value;
}

void DlgSetting::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (go == ObjectOf(btnClose.Get())) {
        OnBackPressed();
        return;
    }
    if (go == ObjectOf(btnVibration.Get())) {
        const bool on = !StorageZorbel::GetVibration();
        StorageZorbel::SetVibration(on);
        ZorbelConfig::vibration = on;
        SetToggles();
        return;
    }
    if (go == ObjectOf(btnMusic.Get())) {
        StorageZorbel::SetMusic(!StorageZorbel::GetMusic());
        SetGameSet();
        SetToggles();
        return;
    }
    if (go == ObjectOf(btnSound.Get())) {
        StorageZorbel::SetSound(!StorageZorbel::GetSound());
        SetGameSet();
        SetToggles();
        return;
    }
    for (auto& jump : Tests) {
        if (go != ObjectOf(jump.Get())) continue;
        const engine::Text* label = go->GetComponent<engine::Text>();
        const int level = label ? ParseLevelLabel(label->text()) : 0;
        // Labels count from 1 and the stored level from 0, so the button marked 7 saves 6.
        StorageZorbel::SetLevel(level - 1);
        Dismiss();
        // PlayGame is passed no level number, so the level has to be in storage before this call.
        if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->PlayGame(true);
        return;
    }
}

void DlgSetting::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(btnVibration);
    map.Remap(btnMusic);
    map.Remap(btnSound);
    map.Remap(btnClose);
    map.Remap(imgVibration);
    map.Remap(imgMusic);
    map.Remap(imgSound);
    for (auto& jump : Tests) map.Remap(jump);
    map.Remap(testsRow);
}

}  // namespace Zorbel
