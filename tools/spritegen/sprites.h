#pragma once
// Every picture the game's interface names, drawn by code: icons, surfaces
// for panels and buttons, and the ball pictures of the skins grid. White
// pictures are the ones the layouts tint; the others keep their own colours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shapes.h"

namespace spritegen {

struct SpriteSpec {
    std::string name;  // the asset name: the file is <name>.png in the asset folder
    int width = 0, height = 0;
    // The colour at a pixel centre (x, y in pixels, y down).
    std::function<Colour(Vec2 p)> picture;
    // Pixels at each edge that keep their size when the renderer stretches the
    // picture (nine-slice), written beside it as <name>.border; 0 for none.
    int border = 0;
};

// The game's sprites, in a stable order.
std::vector<SpriteSpec> GameSprites();

// The picture as RGBA pixels (straight alpha), rows top first.
std::vector<uint8_t> PaintSprite(const SpriteSpec& sprite);

// Groups of the table, one file each.
void AddIcons(std::vector<SpriteSpec>& out);
void AddSurfaces(std::vector<SpriteSpec>& out);
void AddBallPictures(std::vector<SpriteSpec>& out);

}  // namespace spritegen
