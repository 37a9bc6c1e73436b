#pragma once
// The measures the tower and ball content are built to. The tower's axis is
// the vertical line through the origin; platform i stands at height 0.5 i.
// The camera looks along +z from the negative side, so the ball sits on the
// tower's front, off-axis at depth kBallZ: the spot the ball's obstacle test
// looks at, (0, platform height, kBallZ), lies inside every ring's segments
// (between their inner and outer radius, within their thickness) whatever
// the tower's turn.
namespace Zorbel::Content {

// Rings: segments between these radii, kRingThickness thick, centred on the platform's height.
inline constexpr float kRingInnerRadius = 0.55f;
inline constexpr float kRingOuterRadius = 1.65f;
inline constexpr float kRingThickness = 0.2f;
// The gear rings' teeth reach out to this radius on every other segment.
inline constexpr float kGearToothRadius = 1.9f;
// The central column, a little thinner than the rings' inner edge.
inline constexpr float kPillarRadius = 0.5f;

// The ball: horizontal place of its root, its radius, and the height of its
// root above the platform it rests on (the ball's playerOffset).
inline constexpr float kBallX = 0.0f;
inline constexpr float kBallZ = -1.1f;
inline constexpr float kBallRadius = 0.22f;
inline constexpr float kBallOffset = 0.45f;
// Ball models are authored 1 unit across; the model holder scales them to the ball.
inline constexpr float kModelScale = 2.0f * kBallRadius;

}  // namespace Zorbel::Content
