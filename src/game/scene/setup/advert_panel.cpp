/*
 * Polls the desktop host after each frame's updates and shows, fills or hides a full-screen advert
 * cover to match. The host keeps the advert and its countdown; the component only mirrors them and
 * remembers the last whole second it wrote. BuildAdvertPanel makes the objects and hands them to
 * the component.
 */
#include "game/scene/setup/advert_panel.h"

#include <cmath>
#include <string>

#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/ui_builder.h"

namespace Zorbel {

using namespace Layout;

// No fill, an early close or a spent countdown each count as no advert, even while the host still
// reports one showing.
bool AdvertPanel::AdvertOnScreen()
{
    const Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active();
    if (!host || !host->AdvertShowing()) return false;
    const Mirelo::MireloPlatDesktop::Advert* advert = host->CurrentAdvert();
    return advert && advert->policy != Mirelo::HostPolicy::NoFill && advert->remaining > 0 && !advert->closedEarly;
}

void AdvertPanel::LateUpdate()
{
    engine::GameObject* panel = screen.Get();
    if (!panel) return;
    const bool show = AdvertOnScreen();
    if (panel->activeSelf() != show) panel->SetActive(show);
    if (!show) {
        shownSeconds_ = -1;
        return;
    }
    // AdvertOnScreen has just found both the host and the advert, so neither is tested again here.
    const Mirelo::MireloPlatDesktop::Advert* advert = Mirelo::MireloPlatDesktop::Active()->CurrentAdvert();
    // Rounding up keeps the last part of a second visible: 4.2 left reads 5, and 0.3 reads 1, so 0
    // is not shown.
    const int seconds = static_cast<int>(std::ceil(advert->remaining));
    if (seconds == shownSeconds_) return;
    // A new advert or the next second: the texts change only then.
    if (shownSeconds_ < 0) {
        // The value is -1 only after a hidden spell, so the caption is written once each time the
        // panel comes up.
        if (engine::Text* text = caption.Get())
            text->SetText(advert->rewarded ? "Your reward comes when the countdown ends" : "Thanks for watching");
    }
    shownSeconds_ = seconds;
    if (engine::Text* text = countdown.Get()) text->SetText(std::to_string(seconds));
}

void AdvertPanel::RemapReferences(const engine::CloneMap& map)
{
    // A cloned panel must drive its own objects, so each handle is passed through the clone map.
    map.Remap(screen);
    map.Remap(countdown);
    map.Remap(caption);
}

AdvertPanel* BuildAdvertPanel(engine::GameObject* canvas)
{
    engine::GameObject* root = Fill(canvas, "AdvertPanel");
    // The component sits on the root, not on the screen it switches, so hiding the screen leaves
    // the component's own object active.
    auto* panel = root->AddComponent<AdvertPanel>();

    // The dark screen takes every touch, so nothing of the game reacts under it.
    engine::GameObject* screen = Fill(root, "advertScreen");
    Picture(screen, "", Hex(0x111218), true);
    engine::GameObject* title = Node(screen, "title", 360, 470, 600, 110);
    AddText(title, "Advert", 80, engine::Color::White());

    engine::GameObject* ring = Node(screen, "ring", 360, 680, 240, 240);
    Picture(ring, "ring", Hex(0xFF9528));
    // Positions count from the ring's own corner, so half of 240 puts the number in the middle.
    engine::GameObject* seconds = Node(ring, "countdown", 120, 120, 220, 220);
    engine::Text* countdown = AddText(seconds, "0", 110, engine::Color::White());

    engine::GameObject* note = Node(screen, "caption", 360, 890, 640, 90);  // two lines
    engine::Text* caption = AddText(note, "", 32, Hex(0xB8BCCC), false);

    // The close button, top right: it ends the advert at the next frame.
    engine::GameObject* close = Node(screen, "btnClose", 640, 90, 88, 88);
    engine::Button* button = AddButton(close, "circle", Hex(0xFFFFFF, 0.22f));
    engine::GameObject* cross = Node(close, "icon", 44, 44, 48, 48);
    Picture(cross, "close", engine::Color::White());
    button->onClick.Add([] {
        if (Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active()) host->CloseAdvert();
    });

    screen->SetActive(false);
    panel->screen = screen;
    panel->countdown = countdown;
    panel->caption = caption;
    return panel;
}

}  // namespace Zorbel
