#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace engine {
namespace {

int16_t ToPcm16(float v)
{
    const float clamped = std::clamp(v, -1.0f, 1.0f);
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
    clip->data_.resize(static_cast<size_t>(clip->frames_ * clip->channels_));
    return clip;
}

AudioClip::~AudioClip() { ReleaseOutputBuffer(); }

bool AudioClip::ReadFile()
{
    SF_INFO info{};
    SNDFILE* sound = sf_open(file_.c_str(), SFM_READ, &info);
    if (!sound) {
        Log::Warning("Audio: cannot read the sound file " + file_ + ": " + sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
        Log::Warning("Audio: the sound file " + file_ + " holds no sound");
        sf_close(sound);
        return false;
    }
    std::vector<int16_t> interleaved(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(sound, interleaved.data(), info.frames);
    sf_close(sound);
    if (read < 1) {
        Log::Warning("Audio: the sound file " + file_ + " could not be decoded");
        return false;
    }
    interleaved.resize(static_cast<size_t>(read * info.channels));

    // The output takes mono or stereo; wider files are folded down to mono.
    if (info.channels > 2) {
        std::vector<int16_t> mono(static_cast<size_t>(read));
        for (sf_count_t f = 0; f < read; ++f) {
            int sum = 0;
            for (int c = 0; c < info.channels; ++c) sum += interleaved[static_cast<size_t>(f * info.channels + c)];
            mono[static_cast<size_t>(f)] = static_cast<int16_t>(sum / info.channels);
        }
        interleaved = std::move(mono);
        info.channels = 1;
    }
    channels_ = info.channels;
    frequency_ = info.samplerate;
    frames_ = read;
    data_ = std::move(interleaved);
    return true;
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

void AudioClip::ReleaseOutputBuffer()
{
    AudioOutput* output = AudioOutput::Current();
    if (output && buffer_ != 0 && bufferGeneration_ == AudioOutput::Generation()) output->DestroyBuffer(buffer_);
    buffer_ = 0;
    bufferGeneration_ = 0;
}

}  // namespace engine
