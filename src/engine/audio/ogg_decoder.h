#pragma once
// Ogg Vorbis files to 16-bit PCM (stb_vorbis): the one decoder of the game's
// sounds on every platform.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    int channels = 0;  // 1 or 2: wider files are mixed down to mono
    int frequency = 0;
    std::vector<int16_t> samples;  // interleaved
};

// Decodes the whole file. False, with one warning in the log naming the file,
// when it is missing, not Ogg Vorbis, damaged before any sound, or empty.
bool DecodeOggVorbis(const std::string& file, DecodedSound& out);
// The same without touching the log, for a worker thread: the warning is put in
// `problem` for the caller to log.
bool DecodeOggVorbisQuietly(const std::string& file, DecodedSound& out, std::string& problem);

}  // namespace engine
