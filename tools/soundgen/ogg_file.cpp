#include "ogg_file.h"

#include <cstdio>
#include <filesystem>
#include <sndfile.h>
#include <system_error>

namespace soundgen {
namespace {

// libsndfile's scale: 0 is the best quality, 1 the smallest file. This keeps
// the clicks and the music clean at about a tenth of the PCM size.
constexpr double kCompressionLevel = 0.3;

}  // namespace

bool WriteOgg(const std::string& file, const Samples& samples)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    double level = kCompressionLevel;
    sf_command(out, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    const auto frames = static_cast<sf_count_t>(samples.size());
    const bool ok = sf_writef_float(out, samples.data(), frames) == frames;
    sf_close(out);
    if (!ok) std::fprintf(stderr, "soundgen: short write to %s\n", file.c_str());
    return ok;
}

}  // namespace soundgen
