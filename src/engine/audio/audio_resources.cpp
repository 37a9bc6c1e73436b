/*
 * Finds sound clips by resource path through a cache keyed by the resolved file name. A load tries
 * the cache first, then a result decoded ahead by the preloader, and decodes the file itself only
 * when neither has it. Cache and preloader are statics shared by the load, preload and unload
 * functions.
 */
#include "engine/audio/audio_resources.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/audio/sound_preloader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/static_resets.h"

namespace engine {
namespace {

// Keyed by file, so a change of asset folder finds the new files.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

SoundPreloader& Preloader()
{
    static SoundPreloader preloader;
    return preloader;
}

// A test's next case starts with nothing decoded ahead.
const StaticReset kReset("AudioClipPreload", [] { Preloader().Clear(); });

// The part after the last slash: "Audio/Comm/Game/GameMenu" gives "GameMenu", and a path without a
// slash is returned whole.
std::string NameOf(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path)
{
    if (path.empty()) return nullptr;
    const std::string file = Resources::AssetPath(path, ".ogg");
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (std::optional<SoundPreloader::Result> ahead = Preloader().Take(file)) {
        // A failed decode ahead is logged and gives null; the file is not decoded a second time in
        // this call.
        if (ahead->decoded)
            clip = AudioClip::FromDecoded(file, NameOf(path), std::move(ahead->sound));
        else
            Log::Warning(ahead->problem);
    } else {
        clip = AudioClip::FromFile(file, NameOf(path));
    }
    // Null is not cached, so a later call for the same file tries again.
    if (clip) Cache().emplace(file, clip);
    return clip;
}

void PreloadAudioClips(const std::vector<std::string_view>& paths)
{
    std::vector<std::string> files;
    for (std::string_view path : paths) {
        if (path.empty()) continue;
        std::string file = Resources::AssetPath(path, ".ogg");
        std::error_code error;
        // The error_code overload reports a file system failure as false instead of throwing, so
        // such a path is skipped too.
        if (Cache().count(file) || !std::filesystem::is_regular_file(file, error)) continue;
        files.push_back(std::move(file));
    }
    Preloader().Start(files);
}

void UnloadAudioClips()
{
    Cache().clear();
    Preloader().Clear();
}

}  // namespace engine
