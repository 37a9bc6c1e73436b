#pragma once
// Sound clips found by resource path: "Audio/Comm/Game/GameMenu" is the file
// Audio/Comm/Game/GameMenu.ogg (Ogg Vorbis) in the asset folder
// (engine::Resources). Loaded clips are kept, so asking again for a path is a
// map look-up and every player of one sound shares one copy of it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip at `path`, or null when there is no sound file there (the caller
// decides what to log; a file that is there but unreadable is logged here).
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

// Starts decoding the sound files at these paths on a worker thread, so that
// LoadAudioClip later finds them decoded instead of decoding them itself: called
// early in start-up, it takes the sounds' decoding off the way to the first
// frame. Paths without a sound file are skipped (LoadAudioClip reports them).
void PreloadAudioClips(const std::vector<std::string_view>& paths);

// Forgets every kept clip (players holding one keep it alive) and every
// preloaded sound not yet asked for.
void UnloadAudioClips();

}  // namespace engine
