#pragma once
// Engine tests with sound: the loopback output (no sound card, rendered only
// when the test advances time), the recording sink on, and tones made in code.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "support/engine_fixture.h"

namespace testsupport {

// Tests never reach a real sound card: OpenAL Soft's device that plays nowhere,
// chosen before the library first reads its configuration.
inline const bool kNullSoundDriver = (::setenv("ALSOFT_DRIVERS", "null", 0), true);

class AudioTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Audio::Init(engine::AudioOutputKind::Loopback);
        engine::Audio::SetRecording(true);
        engine::Audio::ClearRecorded();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::Audio::SetRecording(false);
        engine::Audio::SetCapture(false);
        engine::Audio::ClearRecorded();
        engine::Audio::Shutdown();
    }

    // Advances the sound by `seconds`, in frames of 1/60 s like the game loop.
    static void Listen(float seconds)
    {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) engine::Audio::Update(dt);
    }

    // A sine tone at `amplitude`, `seconds` long.
    static std::shared_ptr<engine::AudioClip> Tone(
        const std::string& name, float seconds, float amplitude = 0.5f, float hz = 440.0f)
    {
        const int frames = static_cast<int>(seconds * engine::Audio::kFrequency);
        std::vector<float> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[static_cast<size_t>(i)]
                = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / engine::Audio::kFrequency);
        return engine::AudioClip::FromSamples(name, samples, 1, engine::Audio::kFrequency);
    }
};

}  // namespace testsupport
