/*
 * Holds a clip's 16-bit samples and tracks the copy the audio output makes of them. Samples come
 * from a decoded file or from floats; once the output reports its buffer through Uploaded, a file
 * clip frees its own samples and can decode them again, while a clip made in code keeps them. A
 * buffer id counts only together with the output generation that made it, so reopening the output
 * makes old ids stale without visiting any clip.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"

namespace engine {
namespace {

int16_t ToPcm16(float v)
{
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 fits both ends into 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string name)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->file_ = file;
    if (!clip->ReadFile()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromDecoded(const std::string& file, std::string name, DecodedSound sound)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->file_ = file;
    clip->Keep(std::move(sound));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(
    std::string name, const std::vector<float>& samples, int channels, int frequency)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = std::clamp(channels, 1, 2);
    clip->frequency_ = frequency > 0 ? frequency : Audio::kFrequency;
    clip->data_.reserve(samples.size());
    for (float v : samples) clip->data_.push_back(ToPcm16(v));
    clip->frames_ = static_cast<int64_t>(clip->data_.size()) / clip->channels_;
    // Drops an incomplete last frame: 5 stereo samples make 2 frames, and the fifth sample goes.
    clip->data_.resize(static_cast<size_t>(clip->frames_ * clip->channels_));
    return clip;
}

AudioClip::~AudioClip() { ReleaseOutputBuffer(); }

bool AudioClip::ReadFile()
{
    DecodedSound sound;
    if (!DecodeOggVorbis(file_, sound)) return false;
    Keep(std::move(sound));
    return true;
}

void AudioClip::Keep(DecodedSound sound)
{
    channels_ = sound.channels;
    frequency_ = sound.frequency;
    // The division needs a decoded sound with at least one channel.
    frames_ = static_cast<int64_t>(sound.samples.size()) / sound.channels;
    data_ = std::move(sound.samples);
}

bool AudioClip::LoadAudioData()
{
    if (IsLoaded()) return true;
    if (file_.empty()) return false;
    return ReadFile();
}

void AudioClip::UnloadAudioData()
{
    ReleaseOutputBuffer();
    if (!file_.empty()) {
        data_.clear();
        data_.shrink_to_fit();
    }
}

bool AudioClip::IsLoaded() const { return !data_.empty() || HasOutputBuffer(); }

bool AudioClip::HasOutputBuffer() const
{
    return buffer_ != 0 && bufferGeneration_ == AudioOutput::Generation() && AudioOutput::Current();
}

void AudioClip::Uploaded(uint32_t buffer, uint32_t generation)
{
    buffer_ = buffer;
    bufferGeneration_ = generation;
    // The music alone is megabytes of samples: keep one copy, the output's.
    if (!file_.empty()) {
        data_.clear();
        data_.shrink_to_fit();
    }
}

void AudioClip::ReleaseOutputBuffer()
{
    AudioOutput* output = AudioOutput::Current();
    // An id from an earlier generation is only forgotten, since the same number may now name
    // another clip's buffer.
    if (output && buffer_ != 0 && bufferGeneration_ == AudioOutput::Generation()) output->DestroyBuffer(buffer_);
    buffer_ = 0;
    bufferGeneration_ = 0;
}

}  // namespace engine
