// The master mix as the output renders it: however many sounds stack, no
// sample goes above -1 dBFS, and a mix that stays below it is left alone.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/audio_player.h"

namespace {

using engine::Audio;
using engine::AudioPlayer;

const float kMinus1dB = std::pow(10.0f, -1.0f / 20.0f);

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX)
{
    float peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

struct Stack {
    const char* name;
    int sounds;
    float amplitude;
    float staggerSeconds;  // between one start and the next
    float hz;  // 0: full-scale square clicks, the hardest case
};

void PrintTo(const Stack& stack, std::ostream* out) { *out << stack.name; }

class MasterMix : public testsupport::AudioTest, public ::testing::WithParamInterface<Stack> {
protected:
    // A square wave: every sample at the full amplitude.
    static std::shared_ptr<engine::AudioClip> Square(float seconds, float amplitude)
    {
        const int frames = static_cast<int>(seconds * Audio::kFrequency);
        std::vector<float> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = (i / 50) % 2 ? amplitude : -amplitude;
        return engine::AudioClip::FromSamples("square", samples, 1, Audio::kFrequency);
    }
};

TEST_P(MasterMix, StackedSoundsNeverPeakAboveMinusOneDbfs)
{
    const Stack& stack = GetParam();
    Audio::SetCapture(true);
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < stack.sounds; ++i) {
        auto player = std::make_unique<AudioPlayer>();
        player->SetClip(stack.hz > 0 ? Tone("tone", 0.3f, stack.amplitude, stack.hz * (1.0f + 0.01f * i))
                                     : Square(0.3f, stack.amplitude));
        player->Play();
        players.push_back(std::move(player));
        if (stack.staggerSeconds > 0) Audio::Update(stack.staggerSeconds);
    }
    Listen(0.5f);
    const float peak = Peak(Audio::Captured());
    EXPECT_LT(peak, kMinus1dB);
    // Limited, not muted: the stack is still as loud as the ceiling allows.
    EXPECT_GT(peak, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Stacks, MasterMix,
    ::testing::Values(Stack{"TwoTonesJustOver", 2, 0.6f, 0, 440},
        Stack{"SixteenFullScaleTonesAtOnce", 16, 1.0f, 0, 300},
        Stack{"EightSquaresLandingOneAfterAnother", 8, 1.0f, 0.01f, 0},
        Stack{"TwelveCracksEveryFewMilliseconds", 12, 0.7f, 0.003f, 0}),
    [](const ::testing::TestParamInfo<Stack>& stack) { return std::string(stack.param.name); });

class QuietMix : public testsupport::AudioTest {};

TEST_F(QuietMix, AMixBelowTheCeilingIsLeftAsItIsEvenAfterALoudOne)
{
    Audio::SetCapture(true);
    std::vector<std::unique_ptr<AudioPlayer>> loud;
    for (int i = 0; i < 6; ++i) {
        loud.push_back(std::make_unique<AudioPlayer>());
        loud.back()->SetClip(Tone("loud", 0.2f, 0.9f, 200.0f + 30.0f * i));
        loud.back()->Play();
    }
    Listen(0.7f);  // the stack, then the limiter's release
    Audio::ClearCaptured();
    AudioPlayer quiet;
    quiet.SetClip(Tone("quiet", 0.5f, 0.5f));
    quiet.Play();
    Listen(0.4f);
    const std::vector<float>& mix = Audio::Captured();
    ASSERT_GT(mix.size(), 0.3 * Audio::kFrequency);
    // Past the first few milliseconds (the look-ahead), the tone at its own level.
    EXPECT_NEAR(Peak(mix, 441), 0.5f, 0.01f);
    double sum = 0;
    for (size_t i = 441; i < mix.size(); ++i) sum += static_cast<double>(mix[i]) * mix[i];
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(mix.size() - 441)), 0.5 / std::sqrt(2.0), 0.01);
}

}  // namespace
