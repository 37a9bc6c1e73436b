#pragma once
// A sound clip: 16-bit PCM samples in memory, uploaded to the audio output on
// first play. Clips are shared (std::shared_ptr) between the players that hold
// them and the resource cache.
//
// A clip loaded from a file remembers the file, so its audio data can be
// released (UnloadAudioData) and is read again on its next play. Once the
// output holds its own copy, a file clip lets its samples go: the output's copy
// is the one that plays, and a later output reads the file again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ogg_decoder.h"

namespace engine {

class AudioClip {
public:
    // Reads an Ogg Vorbis file. Returns null, with a warning in the log, for a
    // missing or unreadable file.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string name);
    // A clip of `file` already decoded (ahead, on a worker); it reads the file
    // again after an unload, as a clip from FromFile does.
    static std::shared_ptr<AudioClip> FromDecoded(const std::string& file, std::string name, DecodedSound sound);
    // A clip made in code; samples are interleaved floats in -1..1.
    static std::shared_ptr<AudioClip> FromSamples(
        std::string name, const std::vector<float>& samples, int channels, int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The resource's own name: the last part of its path ("GameMenu").
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames and in seconds; known even while unloaded.
    int64_t samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }

    // Interleaved 16-bit samples; empty while unloaded, and for a file clip
    // once the output holds them.
    const std::vector<int16_t>& Data() const { return data_; }
    // Playable without reading the file: samples here, or the open output's copy.
    bool IsLoaded() const;
    // Reads the file again after an unload; false for a clip made in code.
    bool LoadAudioData();
    // Frees the samples and the output's copy; players using the clip stop. A clip
    // made in code keeps its samples, having no file to read them back from.
    void UnloadAudioData();

private:
    friend class AudioOutput;
    AudioClip() = default;

    bool ReadFile();
    void Keep(DecodedSound sound);
    void ReleaseOutputBuffer();
    bool HasOutputBuffer() const;
    // Called by the output once it holds its copy.
    void Uploaded(uint32_t buffer, uint32_t generation);

    std::string name_;
    std::string file_;
    int channels_ = 1;
    int frequency_ = 44100;
    int64_t frames_ = 0;
    std::vector<int16_t> data_;
    // The output's copy, valid only for the output generation that made it.
    uint32_t buffer_ = 0;
    uint32_t bufferGeneration_ = 0;
};

}  // namespace engine
