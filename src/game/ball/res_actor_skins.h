#pragma once
// The ball skins the registry starts with until modelled ones arrive: the
// white base ball, four own models (a faceted gem, a patched ball, a striped
// beach ball, a ringed planet), their broken versions of chunky pieces, and 17
// ball materials (white, then 16 colours and finishes for skins 5 to 20).
// Models are 1 unit across, centred on their origin.
namespace Zorbel {

class ResActor;

// Fills the registry's lists. The templates live, inactive, under a holder
// object below the registry's own object (or a scene root without one).
void BuildStandInSkins(ResActor& registry);

}  // namespace Zorbel
