#include "engine/audio/device_stream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/al_soft_extensions.h"

namespace engine {
namespace {

constexpr int kBlockFrames = 256;
constexpr int kMinBuffers = 4;
constexpr int kMaxBuffers = 32;  // the most the queue grows to on a machine that keeps starving it: 186 ms

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

using SetThreadContext = ALCboolean (*)(ALCcontext*);

SetThreadContext ThreadContextFunction()
{
    if (!alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")) return nullptr;
    return reinterpret_cast<SetThreadContext>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
}

int16_t ToPcm16(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

std::unique_ptr<DeviceStream> DeviceStream::Open(std::string_view deviceName)
{
    // The stream's context is made current on its own thread only, so the game
    // thread keeps the mixing context as its current one.
    if (!ThreadContextFunction()) return nullptr;
    const std::string name(deviceName);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) return nullptr;
    // One stereo source and no effects: what the stream plays through.
    const ALCint attributes[] = {ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, 1, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint frequency = 0;
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    std::unique_ptr<DeviceStream> stream(new DeviceStream());
    stream->device_ = device;
    stream->context_ = context;
    stream->frequency_ = frequency > 0 ? frequency : 44100;
    // The device takes a whole update at a time: keep one update and a block
    // queued. The thread refills what an update took long before the next one.
    const int updateFrames = refresh > 0 ? stream->frequency_ / refresh : 1024;
    stream->bufferCount_ = std::clamp((updateFrames + kBlockFrames - 1) / kBlockFrames + 1, kMinBuffers, kMaxBuffers);
    if (!stream->MakeSource()) return nullptr;
    stream->mixed_.resize(static_cast<size_t>(kBlockFrames) * 2);
    stream->pcm_.resize(static_cast<size_t>(kBlockFrames) * 2);
    return stream;
}

bool DeviceStream::MakeSource()
{
    const SetThreadContext setThreadContext = ThreadContextFunction();
    setThreadContext(Context(context_));
    alGetError();
    alGenSources(1, &source_);
    buffers_.resize(kMaxBuffers);
    alGenBuffers(kMaxBuffers, buffers_.data());
    const bool made = alGetError() == AL_NO_ERROR && source_ != 0;
    if (made) {
        // The mix is already placed and limited: straight to the left and right channels.
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    }
    setThreadContext(nullptr);
    return made;
}

DeviceStream::~DeviceStream()
{
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (const SetThreadContext setThreadContext = ThreadContextFunction(); setThreadContext && context_) {
        setThreadContext(Context(context_));
        if (source_) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
        }
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        setThreadContext(nullptr);
    }
    if (context_) alcDestroyContext(Context(context_));
    if (device_) alcCloseDevice(Device(device_));
}

void DeviceStream::Start(MixFunction mix)
{
    if (thread_.joinable()) return;
    mix_ = std::move(mix);
    thread_ = std::thread([this] { Run(); });
}

void DeviceStream::SetPaused(bool paused)
{
    // Pausing the device stops it taking buffers, so the queue simply waits.
    if (!alcIsExtensionPresent(Device(device_), "ALC_SOFT_pause_device")) return;
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(Device(device_), "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(Device(device_), "alcDeviceResumeSOFT"));
    if (paused && pause) pause(Device(device_));
    if (!paused && resume) resume(Device(device_));
}

void DeviceStream::Run()
{
    const SetThreadContext setThreadContext = ThreadContextFunction();
    setThreadContext(Context(context_));
    const ALuint source = source_;
    int queued = 0;
    for (; queued < bufferCount_; ++queued) FillAndQueue(source, buffers_[static_cast<size_t>(queued)]);
    alSourcePlay(source);

    // Wake often enough to refill a block well before the queue runs dry.
    const auto nap = std::chrono::microseconds(1'000'000LL * kBlockFrames / (4LL * frequency_));
    while (!stop_) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            FillAndQueue(source, buffer);
        }
        ALint state = AL_PLAYING;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            // The queue ran dry: this machine needs more time in hand. One more
            // block stays queued from now on, and the sound goes on.
            if (queued < kMaxBuffers) FillAndQueue(source, buffers_[static_cast<size_t>(queued++)]);
            alSourcePlay(source);
        }
        std::this_thread::sleep_for(nap);
    }
    alSourceStop(source);
    setThreadContext(nullptr);
}

void DeviceStream::FillAndQueue(uint32_t source, uint32_t buffer)
{
    mix_(mixed_.data(), kBlockFrames);
    for (size_t i = 0; i < mixed_.size(); ++i) pcm_[i] = ToPcm16(mixed_[i]);
    alBufferData(
        buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), frequency_);
    ALuint id = buffer;
    alSourceQueueBuffers(source, 1, &id);
}

}  // namespace engine
