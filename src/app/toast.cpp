/*
 * Builds a toast by cloning a cached template, setting its text and placing it in the container.
 * The toast's own Start then plays a tween sequence whose last step destroys it, so nobody has to
 * track it. The static handle to the latest toast serves only early cancelling.
 */
#include "app/toast.h"

#include <exception>

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "app/res_util.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_resets.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace {
// Clears the handle to the last toast when the engine resets its statics.
const engine::StaticReset kReset("ToastUtil", [] { ToastUtil::ResetStatics(); });
}  // namespace

engine::Handle<UIToast> ToastUtil::current;

void ToastMgr::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

// ---- UIToast ------------------------------------------------------------------

void UIToast::SetLabel(const std::string& text)
{
    if (engine::Text* l = label.Get()) l->SetText(text);
}

void UIToast::Destroy()
{
    try {
        GameApp::Destroy(gameObject());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UIToast Destroy: ") + e.what());
    }
}

void UIToast::Start()
{
    engine::TweenHandle seq = Actions::sequence(this);
    engine::CanvasGroup* group = canvas.Get();
    // Without a canvas group, plain waits of the same length replace the fades, so the toast still
    // lasts 0.3 + 1.5 + 0.3 = 2.1 s.
    if (group)
        seq.Append(Actions::alpha(group, 1, 0.3f));
    else
        seq.AppendInterval(0.3f);
    seq.AppendInterval(1.5f);
    if (group)
        seq.Append(Actions::alpha(group, 0, 0.3f));
    else
        seq.AppendInterval(0.3f);
    // The callback runs about two seconds later, when Cancel may already have destroyed the toast,
    // so it holds a handle and checks it.
    const engine::Handle<UIToast> self(this);
    seq.AppendCallback([self] {
        if (UIToast* toast = self.Get()) GameApp::Destroy(toast->gameObject());
    });
}

void UIToast::RemapReferences(const engine::CloneMap& map)
{
    // A fresh clone's handles still name the template's label and group; remapping points them at
    // the clone's own parts.
    map.Remap(label);
    map.Remap(canvas);
}

// ---- ToastUtil ----------------------------------------------------------------

void ToastUtil::show(const std::string& msg)
{
    if (msg.empty()) return;
    engine::GameObject* tpl = ResUtil::GetTemplate(kTemplate);
    if (!tpl) {
        engine::Log::Error(std::string("ToastUtil: no template at ") + kTemplate);
        return;
    }
    engine::GameObject* go = engine::Instantiate(*tpl, nullptr);
    UIToast* toast = go->GetComponent<UIToast>();
    if (!toast) {
        engine::Log::Error(std::string("ToastUtil: the template at ") + kTemplate + " has no UIToast");
        // The clone already exists at this point, so it is destroyed here instead of being left in
        // the scene.
        GameApp::Destroy(go);
        return;
    }
    toast->SetLabel(msg);
    current = toast;
    if (ToastMgr::Instance)
        ExtendKelvo::AddActor(ToastMgr::Instance.Get(), toast, true);
    else
        engine::Log::Warning("ToastUtil: no toast container; the toast is not on a canvas");
    // Comes after the attach, so the offset is measured from the container and replaces the
    // position the attach preserved.
    ExtendKelvo::SetPosition(toast, engine::Vector3(0, -280, 0));
}

void ToastUtil::Cancel()
{
    try {
        // The handle reads as null once the toast has removed itself, so cancelling late does
        // nothing.
        if (UIToast* toast = current.Get()) toast->Destroy();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ToastUtil Cancel: ") + e.what());
    }
}
