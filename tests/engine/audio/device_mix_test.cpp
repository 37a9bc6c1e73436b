// The sound card's side of the master mix. OpenAL Soft's wave writer stands in
// for the sound card: whatever would reach the speakers lands in a file, which
// the test reads back. Its own program, as the driver is chosen once per process.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sndfile.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;

const fs::path kFolder = fs::temp_directory_path() / ("zorbel-device-mix-" + std::to_string(::getpid()));
const fs::path kWaveFile = kFolder / "speakers.wav";

// Must run before anything in the process touches OpenAL, which reads its
// configuration once.
void UseTheWaveWriter()
{
    fs::create_directories(kFolder);
    std::ofstream(kFolder / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << kWaveFile.string() << "\n";
    ::setenv("ALSOFT_CONF", (kFolder / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

std::shared_ptr<engine::AudioClip> Tone(float seconds, float amplitude, float hz)
{
    std::vector<float> samples(static_cast<size_t>(seconds * Audio::kFrequency));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / Audio::kFrequency);
    return engine::AudioClip::FromSamples("tone", samples, 1, Audio::kFrequency);
}

std::vector<float> ReadSpeakers()
{
    SF_INFO info{};
    SNDFILE* in = sf_open(kWaveFile.c_str(), SFM_READ, &info);
    if (!in) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    samples.resize(static_cast<size_t>(sf_readf_float(in, samples.data(), info.frames) * info.channels));
    sf_close(in);
    return samples;
}

TEST(DeviceMix, StackedSoundsReachTheSpeakersBelowMinusOneDbfs)
{
    UseTheWaveWriter();
    Audio::Init(engine::AudioOutputKind::Device);
    ASSERT_EQ(Audio::Output(), engine::AudioOutputKind::Device);
    std::vector<std::unique_ptr<engine::AudioPlayer>> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back(std::make_unique<engine::AudioPlayer>());
        players.back()->SetClip(Tone(0.3f, 0.9f, 220.0f + 20.0f * i));
        players.back()->Play();
    }
    // The device plays in real time; wait for the stack to be heard out.
    auto playing
        = [&] { return std::any_of(players.begin(), players.end(), [](const auto& p) { return p->isPlaying(); }); };
    for (int waits = 0; playing() && waits < 1000; ++waits) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    players.clear();
    Audio::Shutdown();

    const std::vector<float> speakers = ReadSpeakers();
    fs::remove_all(kFolder);
    ASSERT_FALSE(speakers.empty()) << "the wave writer wrote nothing to " << kWaveFile;
    float peak = 0;
    for (float v : speakers) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, std::pow(10.0f, -1.0f / 20.0f));
    EXPECT_GT(peak, 0.8f) << "the stack should be loud, not muted";
}

}  // namespace
