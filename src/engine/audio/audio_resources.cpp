#include "engine/audio/audio_resources.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/core/resources.h"

namespace engine {
namespace {

// Keyed by file, so a change of asset folder finds the new files.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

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
    auto clip = AudioClip::FromFile(file, NameOf(path));
    if (clip) Cache().emplace(file, clip);
    return clip;
}

void UnloadAudioClips() { Cache().clear(); }

}  // namespace engine
