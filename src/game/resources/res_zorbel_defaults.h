#pragma once
// What the game resource registry starts with when the scene is made: the
// tuning asset from the data folder, the game's sounds by their resource
// paths, the platform materials and the bounce player. The dialog layouts and
// the ball holders belong to their screens and are set by whoever builds them.
namespace Zorbel {

class ResZorbel;

void LoadDefaultResources(ResZorbel& registry);

// Starts decoding those sounds (and the menu click) on a worker thread; called
// at start-up before the window opens, so that LoadDefaultResources finds them
// ready instead of decoding them on the way to the first frame.
void PreloadDefaultSounds();

}  // namespace Zorbel
