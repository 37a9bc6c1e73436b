#pragma once
// Sound clips found by resource path: "Audio/Comm/Game/GameMenu" is the file
// Audio/Comm/Game/GameMenu.ogg (Ogg Vorbis) in the asset folder
// (engine::Resources). Loaded clips are kept, so asking again for a path is a
// map look-up and every player of one sound shares one copy of it.
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip at `path`, or null when there is no sound file there (the caller
// decides what to log; a file that is there but unreadable is logged here).
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

// Forgets every kept clip (players holding one keep it alive).
void UnloadAudioClips();

}  // namespace engine
