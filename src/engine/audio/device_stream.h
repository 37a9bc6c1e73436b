#pragma once
// Inside the audio layer only: carries the finished, limited mix to the
// system's sound device. The game's sounds are mixed in memory (OpenAL Soft's
// loopback device, panned to stereo as the device itself would) so that the
// master limiter sees every sample before it is heard; this stream queues
// those samples on one source of the real device, straight to its left and
// right channels, at the device's own rate so nothing resamples them after
// the limiter.
//
// A thread of its own keeps a short queue filled (one of the device's updates
// and a block: about 29 ms for the usual 1024-frame update), so a slow game
// frame never starves the sound; each time the machine starves it anyway, the
// queue keeps one block more. It calls `mix` for each block; `mix` runs on
// that thread only while the stream lives.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class DeviceStream {
public:
    // Fills `frames` interleaved stereo frames of the mix.
    using MixFunction = std::function<void(float* stereo, int frames)>;

    // Opens the named device (empty: the default); null when there is none or
    // it cannot take a stream. Nothing sounds until Start.
    static std::unique_ptr<DeviceStream> Open(std::string_view deviceName);
    ~DeviceStream();
    DeviceStream(const DeviceStream&) = delete;
    DeviceStream& operator=(const DeviceStream&) = delete;

    int Frequency() const { return frequency_; }
    void Start(MixFunction mix);
    // While paused the device is silent and the mix is not asked for more.
    void SetPaused(bool paused);

private:
    DeviceStream() = default;
    bool MakeSource();
    void Run();
    void FillAndQueue(uint32_t source, uint32_t buffer);

    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr;  // ALCcontext, current on the stream's thread only
    int frequency_ = 0;
    int bufferCount_ = 0;
    uint32_t source_ = 0;
    std::vector<uint32_t> buffers_;
    MixFunction mix_;
    std::vector<float> mixed_;
    std::vector<int16_t> pcm_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace engine
