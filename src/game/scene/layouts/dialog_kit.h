#pragma once
// The pieces the dialog layouts are built from, on the 720 x 1280 reference
// canvas: nodes placed by their centre relative to the parent's centre (y
// downwards, as a mock-up reads), the rounded panel, pill buttons with an
// icon and a label, plain text buttons, coin counters and key indicators.
// Pictures are named sprites the renderer draws ("panel", "icon_coin", ...).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UITextView;

namespace Zorbel::DialogKit {

// Colours of the dialogs.
engine::Color Hex(unsigned rgb, float alpha = 1);
inline const engine::Color kPanel = {0.98f, 0.98f, 1.0f, 1};
inline const engine::Color kInk = {0.17f, 0.18f, 0.24f, 1};
inline const engine::Color kSoftInk = {0.45f, 0.47f, 0.55f, 1};
inline const engine::Color kGreen = {0.24f, 0.78f, 0.42f, 1};
inline const engine::Color kOrange = {1.0f, 0.58f, 0.16f, 1};
inline const engine::Color kGold = {1.0f, 0.79f, 0.24f, 1};
inline const engine::Color kWhite = {1, 1, 1, 1};

// A node whose centre sits (x, y) from the parent's centre, y downwards.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h);
// A node filling its parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);

engine::Image* Picture(engine::GameObject* go, const std::string& sprite, engine::Color color, bool touchable = false);
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold = true);

// The near-white rounded panel with its soft shadow; the panel takes the touches on it.
engine::GameObject* Panel(engine::GameObject* dialog, float x, float y, float w, float h);
// A dialog title.
engine::Text* Title(engine::GameObject* panel, const std::string& text, float y);
// A pill button; its children are the icon (0) and the label (1).
engine::Button* PillButton(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
    engine::Color color, const std::string& icon, const std::string& text);
// A round icon button.
engine::Button* IconButton(
    engine::GameObject* parent, const std::string& name, float x, float y, float size, const std::string& icon);
// A plain text button ("Skip", "No thanks").
engine::Button* TextButton(
    engine::GameObject* parent, const std::string& name, float x, float y, const std::string& text);
// A coin counter: the coin picture (the background, where coins land) and the number beside it.
UITextView* CoinCounter(engine::GameObject* parent, const std::string& name, float x, float y, int size = 40);
// A key indicator: the empty key with the filled key as child 0.
engine::GameObject* KeyIndicator(engine::GameObject* parent, const std::string& name, float x, float y, float size);
// A line of text that takes no touches.
engine::Text* Caption(engine::GameObject* parent, const std::string& name, float x, float y, float w,
    const std::string& text, int size, engine::Color color, bool bold = false);
// The camera that draws the 3D previews of holder (on the "Actors" layer) over the dialogs.
void PreviewCamera(engine::GameObject* dialog, engine::GameObject* holder);

}  // namespace Zorbel::DialogKit
