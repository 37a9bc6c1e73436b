#include "engine/audio/ogg_decoder.h"

#include <memory>

// The implementation lives in Debian's libstb; only the declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// No game sound comes near this; a file that decodes past it is damaged or
// hostile, and stopping there keeps memory bounded.
constexpr int64_t kMaxSeconds = 600;
constexpr int kChunkFrames = 4096;

struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool DecodeOggVorbis(const std::string& file, DecodedSound& out)
{
    std::string problem;
    if (DecodeOggVorbisQuietly(file, out, problem)) return true;
    Log::Warning(problem);
    return false;
}

bool DecodeOggVorbisQuietly(const std::string& file, DecodedSound& out, std::string& problem)
{
    int error = 0;
    std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(stb_vorbis_open_filename(file.c_str(), &error, nullptr));
    if (!vorbis) {
        problem = "Audio: cannot read the sound file " + file + " (not Ogg Vorbis, or damaged; code "
            + std::to_string(error) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.sample_rate < 1) {
        problem = "Audio: the sound file " + file + " holds no sound";
        return false;
    }
    // The output takes mono or stereo; wider files are folded down to mono here
    // (stb's own down-mix asserts on some channel counts, so it is never asked).
    const int fileChannels = info.channels;
    const int channels = fileChannels > 2 ? 1 : fileChannels;
    const int64_t maxFrames = kMaxSeconds * static_cast<int64_t>(info.sample_rate);

    std::vector<int16_t> samples;
    const unsigned int declared = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (declared > 0 && declared <= maxFrames) samples.reserve(static_cast<size_t>(declared) * channels);
    std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames) * fileChannels);
    int64_t frames = 0;
    while (frames < maxFrames) {
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), fileChannels, chunk.data(), static_cast<int>(chunk.size()));
        if (got <= 0) break;
        if (channels == fileChannels) {
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got) * fileChannels);
        } else {
            for (int f = 0; f < got; ++f) {
                int sum = 0;
                for (int c = 0; c < fileChannels; ++c) sum += chunk[static_cast<size_t>(f * fileChannels + c)];
                samples.push_back(static_cast<int16_t>(sum / fileChannels));
            }
        }
        frames += got;
    }
    if (frames < 1) {
        problem = "Audio: the sound file " + file + " holds no sound";
        return false;
    }
    out.channels = channels;
    out.frequency = static_cast<int>(info.sample_rate);
    out.samples = std::move(samples);
    return true;
}

}  // namespace engine
