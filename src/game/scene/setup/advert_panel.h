#pragma once
// The desktop stand-in for a phone's advert: while the desktop host shows an
// advert with time on its countdown, a dark full-screen panel over the whole
// interface says "Advert", counts the seconds down in a ring, and offers a
// close button that ends the advert early (a rewarded one then earns nothing).
// The panel takes every touch while it shows, as a real advert would. Headless
// runs show adverts for no time, so the panel never comes up there.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace Zorbel {

class AdvertPanel : public engine::Component {
public:
    // The panel's picture, shown and hidden as the host's advert comes and goes.
    engine::Handle<engine::GameObject> screen;
    // The whole seconds left.
    engine::Handle<engine::Text> countdown;
    // "Reward after the countdown" for a rewarded advert, else a thank-you.
    engine::Handle<engine::Text> caption;

    void LateUpdate() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

    // Whether the host has an advert on screen with time left on its countdown.
    static bool AdvertOnScreen();

private:
    int shownSeconds_ = -1;
};

// Builds the panel as the last child of the interface's root canvas object, over everything.
AdvertPanel* BuildAdvertPanel(engine::GameObject* canvas);

}  // namespace Zorbel
