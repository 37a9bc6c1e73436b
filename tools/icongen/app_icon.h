#pragma once
// The game's app icon: a white ball in the air above a stack of ring platforms
// around the white pillar, one dark obstacle segment on each ring, on the pastel
// sky of the first colour preset, inside a rounded square.
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace icongen {

// Where things are, in the unit square, (0, 0) top left. Rings count from the top.
struct IconLayout {
    float margin = 0.04f;  // transparent border around the rounded square
    float cornerRadius = 0.2f;
    float ballX = 0.5f, ballY = 0.2f, ballRadius = 0.095f;
    int rings = 4;
    float topRingY = 0.42f, ringSpacing = 0.13f;  // centres of the ring tops
    float ringRadiusX = 0.34f, ringRadiusY = 0.095f, ringThickness = 0.045f;
    float pillarHalfWidth = 0.065f, pillarTopY = 0.33f;
    float obstacleHalfAngle = 0.3f;  // radians either side of the obstacle's middle
};
inline constexpr IconLayout kIconLayout;

// Colours of the icon, 0xRRGGBB.
inline constexpr uint32_t kSkyTop = 0xE6F7FF, kSkyBottom = 0x7FD8F7;
inline constexpr uint32_t kTopRingColour = 0xFF5E78, kBottomRingColour = 0xFFB86B;
inline constexpr uint32_t kObstacleColour = 0x1C1C22, kPillarColour = 0xF4F4F4;

// Middle of ring k's obstacle, as the angle on the ring's ellipse: 0 to the right,
// pi/2 straight towards the viewer. None sits under the ball.
float ObstacleAngle(int ring);

// The icon at point (u, v).
Colour AppIcon(float u, float v);

// The icon as size x size RGBA pixels (see Render).
std::vector<uint8_t> PaintAppIcon(int size);

}  // namespace icongen
