/*
 * Plays the game's voices through OpenAL and keeps a record of which buffer each voice holds. Open
 * picks one of three arrangements: a stereo mixer in memory that feeds a device stream, a sound
 * device that mixes by itself, or a mono mixer in memory that Render advances by frame time. Both
 * mixers in memory go through MixLimited, which renders and then limits. Id 0 stands for no voice
 * or no buffer, so a failed creation can be passed on to the other methods without harm.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_soft_extensions.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }

// A mixer in memory: mono for the loopback output, stereo (panned as a
// stereo sound card pans) for the device stream.
bool OpenLoopback(int frequency, int channels, ALCdevice*& device, ALCcontext*& context)
{
    const ALCint layout = channels == 2 ? ALC_STEREO_SOFT : ALC_MONO_SOFT;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback
        = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // The render function is looked up here only to prove it exists, because MixLimited calls it
    // without a check.
    if (!openLoopback || !formatSupported || !alcGetProcAddress(nullptr, "alcRenderSamplesSOFT")) return false;
    device = openLoopback(nullptr);
    if (!device) return false;
    if (!formatSupported(device, frequency, layout, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        // Each failure after opening leaves the device closed and null, so Open can go on to its
        // next choice.
        device = nullptr;
        return false;
    }
    // Name and value pairs, closed by a zero. HRTF is off so that no headphone filtering colours
    // the mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
        frequency, ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    return true;
}

bool OpenDevice(std::string_view name, ALCdevice*& device, ALCcontext*& context)
{
    // The copy gives the C call a terminated string, which a string_view does not promise.
    const std::string deviceName(name);
    device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioOutputKind kind, std::string_view deviceName)
{
    if (kind == AudioOutputKind::Off) return nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<DeviceStream> stream;
    bool inMemory = true;
    if (kind == AudioOutputKind::Device) {
        stream = DeviceStream::Open(deviceName);
        // The mixer runs at the stream's own rate, so each frame the stream asks for is one mixed
        // frame.
        if (!stream || !OpenLoopback(stream->Frequency(), 2, device, context)) {
            // No way to mix in memory here: the sound card mixes the voices itself.
            stream.reset();
            if (OpenDevice(deviceName, device, context)) {
                inMemory = false;
                Log::Info("Audio: mixing on the sound device, without the master limiter");
            }
        }
    }
    // Device stands when a stream is there or the card mixes by itself. If both failed, stream is
    // null and inMemory still true, which gives Loopback, and the next line opens its mono mixer.
    const AudioOutputKind opened = kind == AudioOutputKind::Device && (stream || !inMemory) ? AudioOutputKind::Device
                                                                                            : AudioOutputKind::Loopback;
    if (opened == AudioOutputKind::Loopback && !OpenLoopback(Audio::kFrequency, 1, device, context)) return nullptr;

    // The al calls below and in the other methods act on the current context, so this comes before
    // them.
    alcMakeContextCurrent(context);
    std::unique_ptr<AudioOutput> output(new AudioOutput());
    output->device_ = device;
    output->context_ = context;
    output->kind_ = opened;
    // The limiter, like device_, must be set before the stream starts: its callback runs
    // MixLimited, which uses both.
    if (inMemory) {
        output->limiter_ = stream ? std::make_unique<MasterLimiter>(stream->Frequency(), 2)
                                  : std::make_unique<MasterLimiter>(Audio::kFrequency, 1);
    }
    if (stream) {
        // The raw pointer stays good because the object never moves with its unique_ptr, and the
        // destructor ends the stream first.
        AudioOutput* self = output.get();
        stream->Start([self](float* stereo, int frames) { self->MixLimited(stereo, frames); });
        output->stream_ = std::move(stream);
    }
    // Every sound is a flat 2D sound at the listener.
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1.0f);
    return output;
}

// Destroying an output leaves no context current, so an output opened before another was closed
// needs this before its voices are used.
void AudioOutput::MakeCurrent() { alcMakeContextCurrent(static_cast<ALCcontext*>(context_)); }

AudioOutput::~AudioOutput()
{
    // The stream's thread mixes from these voices: it ends first.
    stream_.reset();
    for (const auto& [voice, buffer] : voiceBuffer_) {
        ALuint id = voice;
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
    // A context must not be current when it is destroyed, and it must go before its device.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(Device(device_));
}

uint32_t AudioOutput::CreateVoice()
{
    // Clears any older error, which the check below would otherwise blame on alGenSources.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        if (!warnedVoices_) Log::Warning("Audio: no more voices; further sounds are skipped");
        warnedVoices_ = true;
        return 0;
    }
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    // With no rolloff, distance does not change the loudness; it comes from the gain alone.
    alSourcef(id, AL_ROLLOFF_FACTOR, 0);
    voiceBuffer_[id] = 0;
    return id;
}

void AudioOutput::DestroyVoice(uint32_t voice)
{
    // Erasing the record first makes a second call with the same id do nothing.
    if (voice == 0 || !voiceBuffer_.erase(voice)) return;
    ALuint id = voice;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
}

// Tries the output's copy, then the samples in memory, then the file; 0 means the clip cannot be
// played now.
uint32_t AudioOutput::BufferFor(AudioClip& clip)
{
    if (clip.HasOutputBuffer()) return clip.buffer_;
    if (clip.data_.empty() && !clip.LoadAudioData()) return 0;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400 bytes.
    // OpenAL copies them, which is why Uploaded may free the clip's own.
    alBufferData(
        id, format, clip.data_.data(), static_cast<ALsizei>(clip.data_.size() * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: the clip " + clip.name() + " could not be handed to the output");
        alDeleteBuffers(1, &id);
        return 0;
    }
    clip.Uploaded(id, Generation());
    return id;
}

void AudioOutput::DestroyBuffer(uint32_t buffer)
{
    if (buffer == 0) return;
    // OpenAL refuses to delete a buffer a source still holds.
    for (auto& [voice, attached] : voiceBuffer_) {
        if (attached != buffer) continue;
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        attached = 0;
    }
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

void AudioOutput::Attach(uint32_t voice, uint32_t buffer)
{
    auto it = voiceBuffer_.find(voice);
    if (it == voiceBuffer_.end()) return;
    // OpenAL refuses a new buffer on a playing or paused source. Buffer 0 detaches.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    it->second = buffer;
}

// Also 0 after DestroyBuffer took the buffer away, which State alone would show as just Idle.
uint32_t AudioOutput::AttachedBuffer(uint32_t voice) const
{
    auto it = voiceBuffer_.find(voice);
    return it == voiceBuffer_.end() ? 0 : it->second;
}

void AudioOutput::SetGain(uint32_t voice, float gain)
{
    if (voice) alSourcef(voice, AL_GAIN, gain);
}

void AudioOutput::SetPitch(uint32_t voice, float pitch)
{
    // OpenAL takes no negative pitch; zero holds the sound still.
    if (voice) alSourcef(voice, AL_PITCH, std::max(pitch, 0.0f));
}

void AudioOutput::SetLoop(uint32_t voice, bool loop)
{
    if (voice) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioOutput::Play(uint32_t voice)
{
    if (voice) alSourcePlay(voice);
}

void AudioOutput::Stop(uint32_t voice)
{
    if (voice) alSourceStop(voice);
}

void AudioOutput::Pause(uint32_t voice)
{
    if (voice && State(voice) == VoiceState::Playing) alSourcePause(voice);
}

void AudioOutput::Resume(uint32_t voice)
{
    // The check matters: alSourcePlay on a playing source starts it over, and on a stopped one
    // plays it again.
    if (voice && State(voice) == VoiceState::Paused) alSourcePlay(voice);
}

AudioOutput::VoiceState AudioOutput::State(uint32_t voice) const
{
    if (voice == 0) return VoiceState::Idle;
    ALint state = AL_INITIAL;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // Both a voice not yet started and one that has ended count as idle.
    return VoiceState::Idle;
}

float AudioOutput::Offset(uint32_t voice) const
{
    ALfloat seconds = 0;
    if (voice) alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioOutput::MixLimited(float* samples, int frames)
{
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    render(Device(device_), samples, static_cast<ALCsizei>(frames));
    limiter_->Process(samples, frames);
}

void AudioOutput::Render(float seconds)
{
    // Written as !(seconds > 0) so that a NaN is turned away too.
    if (kind_ != AudioOutputKind::Loopback || devicePaused_ || !(seconds > 0)) return;
    pendingFrames_ += static_cast<double>(seconds) * Audio::kFrequency;
    // The fraction waits for the next call: at 1/128 s a call asks for 344.53125 frames, so the
    // first mixes 344 and the second 345.
    auto frames = static_cast<int64_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    constexpr int64_t kChunk = 1024;
    scratch_.resize(kChunk);
    while (frames > 0) {
        // Long times go through the fixed scratch buffer in pieces, 2500 frames as 1024, 1024 and
        // 452. The loopback is mono, so one float is one frame.
        const int64_t n = std::min(frames, kChunk);
        MixLimited(scratch_.data(), static_cast<int>(n));
        if (capturing) captured.insert(captured.end(), scratch_.begin(), scratch_.begin() + n);
        frames -= n;
    }
}

void AudioOutput::SetDevicePaused(bool paused)
{
    if (paused == devicePaused_) return;
    devicePaused_ = paused;
    if (kind_ != AudioOutputKind::Device) return;  // the loopback simply stops rendering
    // Pausing the whole device leaves every source in its playing state, so
    // nothing above takes the pause for the end of a sound.
    if (stream_) {
        stream_->SetPaused(paused);
        return;
    }
    // Reached only when the card mixes by itself and there is no stream to hold still.
    if (alcIsExtensionPresent(Device(device_), "ALC_SOFT_pause_device")) {
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(Device(device_), "alcDevicePauseSOFT"));
        auto resume
            = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(Device(device_), "alcDeviceResumeSOFT"));
        if (paused && pause) pause(Device(device_));
        if (!paused && resume) resume(Device(device_));
    }
}

}  // namespace engine
