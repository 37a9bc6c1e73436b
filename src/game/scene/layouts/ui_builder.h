#pragma once
// What the HUD layout adds to the dialog kit (dialog_kit.h): UI objects placed
// on the 720 x 1280 reference canvas by their centre with (0, 0) at the top
// left of the parent, the way the HUD mock-up reads, outlines for texts over
// the 3D scene, and image buttons.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/types.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Zorbel::Layout {

// Anchored at the parent's top left; (x, y) is the centre, y downwards.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h);
// Filling the parent, pictures and colours as the dialogs make them.
using DialogKit::Fill;
using DialogKit::Hex;
using DialogKit::Picture;

engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold = true,
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A dark outline for texts over the 3D scene.
void AddOutline(engine::GameObject* go, engine::Color color = {0.1f, 0.1f, 0.15f, 0.85f}, float distance = 2);
// An image button with a colour-tint transition; label may be empty.
engine::Button* AddButton(engine::GameObject* go, const std::string& sprite, engine::Color color);

}  // namespace Zorbel::Layout
