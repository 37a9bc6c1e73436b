#pragma once
// The ball skins the registry holds: five ball models (entry 0 the white base
// ball that skins 0 and 5 to 20 wear in a material; entries 1 to 4 a faceted
// gem, a patched ball, a striped beach ball and a ringed planet), their broken
// versions (ten chunky pieces each, every piece with a rigid body and a convex
// collider, shown when cloned), and 17 ball materials (white, then sixteen
// colours and finishes for skins 5 to 20). Models are 1 unit across and
// centred on their origin; the ball's holders scale them.
namespace Zorbel {
class ResActor;
}

namespace Zorbel::Content {

inline constexpr int kBallPieces = 10;

// Fills the registry's model, broken-model and material lists (replacing
// what they held). The templates live, inactive, under a holder object below
// the registry's own object.
void BuildBallSkins(ResActor& registry);

}  // namespace Zorbel::Content
