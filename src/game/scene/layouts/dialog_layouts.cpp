/*
 * Registers a builder for each economy dialog under its fixed path, loads the resulting layouts
 * and stores them in the game resources. The loading goes through Template, so a repeated call
 * registers nothing twice and just assigns the fields again.
 */
#include "game/scene/layouts/dialog_layouts.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/resources/res_zorbel.h"
#include "game/scene/layouts/dialog_layout_builders.h"

namespace Zorbel {

namespace {

engine::GameObject* Template(const char* path, engine::Resources::Builder build)
{
    // A path that already has a template keeps it, and the builder passed in is then dropped.
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, std::move(build));
    return engine::Resources::Load(path);
}

}  // namespace

void RegisterDialogLayouts(ResZorbel* res)
{
    using P = DialogLayoutPaths;
    engine::GameObject* win = Template(P::Win, DialogLayouts::BuildWin);
    engine::GameObject* gift = Template(P::Gift, DialogLayouts::BuildGift);
    engine::GameObject* actors = Template(P::Actors, DialogLayouts::BuildActors);
    engine::GameObject* lucky = Template(P::Lucky, DialogLayouts::BuildLucky);
    engine::GameObject* revive = Template(P::Revive, DialogLayouts::BuildRevive);
    engine::GameObject* over = Template(P::Over, DialogLayouts::BuildOver);
    engine::GameObject* setting = Template(P::Setting, DialogLayouts::BuildSetting);
    engine::GameObject* leave = Template(P::Leave, DialogLayouts::BuildLeave);
    // Checked only after the loads, so the templates are registered by path even when there is no
    // resources object to receive the layouts.
    if (!res) {
        engine::Log::Error("RegisterDialogLayouts: no game resources to hand the layouts to");
        return;
    }
    res->layDlgGameWin = win;
    res->layDlgGameGift = gift;
    res->layActors = actors;
    res->layDlgLuckyActor = lucky;
    res->layDlgGameRevive = revive;
    res->layDlgGameOver = over;
    res->layDlgSet = setting;
    res->layDlgLeave = leave;
}

}  // namespace Zorbel
