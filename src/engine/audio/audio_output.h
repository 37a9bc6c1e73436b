#pragma once
// Inside the audio layer only: the open OpenAL output, with its voices (sources)
// and buffers named by plain ids. Game code uses AudioSource, AudioClip and Audio.
//
// The voices are mixed in memory (OpenAL Soft's loopback device) and every
// sample passes the master limiter, so peaks stay below -1 dBFS however many
// sounds stack: the Loopback output keeps the samples (tests, headless), the
// Device output streams them to the sound card (DeviceStream). Only where the
// loopback mixer is missing does the device mix the voices itself, unlimited.
//
// Ids belong to one output generation: after Shutdown or a new Init every id an
// older generation handed out is stale, and its holder makes a new one on demand.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/device_stream.h"
#include "engine/audio/master_limiter.h"

namespace engine {

class AudioClip;

class AudioOutput {
public:
    enum class VoiceState { Idle, Playing, Paused };

    // The open output, opening it from the environment if nothing is open yet;
    // null when the output is Off.
    static AudioOutput* Get();
    // The open output without opening one.
    static AudioOutput* Current();
    static uint32_t Generation();

    ~AudioOutput();

    uint32_t CreateVoice();
    void DestroyVoice(uint32_t voice);
    // Uploads the clip if it has no buffer of this generation; 0 if it has no data.
    uint32_t BufferFor(AudioClip& clip);
    void DestroyBuffer(uint32_t buffer);

    // Attaching a buffer stops the voice.
    void Attach(uint32_t voice, uint32_t buffer);
    uint32_t AttachedBuffer(uint32_t voice) const;
    void SetGain(uint32_t voice, float gain);
    void SetPitch(uint32_t voice, float pitch);
    void SetLoop(uint32_t voice, bool loop);
    void Play(uint32_t voice);  // from the start
    void Stop(uint32_t voice);
    void Pause(uint32_t voice);
    void Resume(uint32_t voice);
    VoiceState State(uint32_t voice) const;
    float Offset(uint32_t voice) const;  // seconds into the clip

    void Render(float seconds);
    void SetDevicePaused(bool paused);

    // Loopback capture, see Audio.
    bool capturing = false;
    std::vector<float> captured;

private:
    friend class Audio;
    AudioOutput() = default;
    static std::unique_ptr<AudioOutput> Open(AudioOutputKind kind, std::string_view deviceName);
    // Makes its context the current one again (an output opened on a worker,
    // or after another output was closed).
    void MakeCurrent();

    // Renders `frames` frames of the mix (mono for Loopback, stereo for the
    // stream), limited. On the game thread for Loopback, on the stream's thread
    // for Device: never both.
    void MixLimited(float* samples, int frames);

    void* device_ = nullptr;  // ALCdevice: the loopback mixer, or the sound card when it mixes itself
    void* context_ = nullptr;  // ALCcontext, current on the game thread
    AudioOutputKind kind_ = AudioOutputKind::Off;
    std::unique_ptr<DeviceStream> stream_;
    std::unique_ptr<MasterLimiter> limiter_;
    bool devicePaused_ = false;
    double pendingFrames_ = 0;
    std::vector<float> scratch_;
    std::unordered_map<uint32_t, uint32_t> voiceBuffer_;  // voice -> attached buffer
    bool warnedVoices_ = false;
};

// The recording sink of Audio. A play gets an entry index, valid while the
// epoch it was made in lasts (ClearRecorded starts a new epoch).
namespace audio_detail {
struct RecordRef {
    int index = -1;
    uint32_t epoch = 0;
};
RecordRef RecordPlay(PlayedSound sound);
void UpdateRecord(RecordRef ref, float volume, float pitch);
}  // namespace audio_detail

}  // namespace engine
