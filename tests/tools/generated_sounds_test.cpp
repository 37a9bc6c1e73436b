// Every sound the build synthesises, read back from the asset folder as the
// game reads it (Ogg Vorbis): present, of the intended length, audible, never
// clipping, with clean edges (the music: a seamless loop), and small.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "audio/res_audio.h"
#include "engine/audio/ogg_decoder.h"

namespace {

// One sound and the range its length must fall in, both ends included. The path has no asset
// folder and no extension; AssetFile adds them.
struct Expected {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

const Expected kSounds[] = {
    {ResAudio::GameMenu, 0.02, 0.06},
    {ResAudio::sGameWin, 0.4, 0.9},
    {ResAudio::sGameOver, 0.5, 1.0},
    {ResAudio::sPlatBounce, 0.08, 0.2},
    {ResAudio::sFireUp, 0.3, 0.6},
    {ResAudio::sShake, 0.3, 0.6},
    {ResAudio::sKeyAdd, 0.3, 0.6},
    {ResAudio::sCoinAdd, 0.1, 0.25},
    {ResAudio::sActorChg, 0.1, 0.25},
    {ResAudio::sActorUnlock, 0.35, 0.7},
    {ResAudio::sClipPlatDestruct, 0.05, 0.12},
    {ResAudio::sPlayerTouch, 0.04, 0.1},
    {ResAudio::music, 30.0, 40.0},
};

// Test names and messages show the path.
void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.path; }

// Decibels to amplitude: 10^(-1/20) is about 0.891, where 1.0 is full scale.
const double kMinus1dB = std::pow(10.0, -1.0 / 20.0);

struct Sound {
    bool loaded = false;
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    // Divides the sample count by the rate, which is the length for one channel only; the first
    // test checks that the sounds are mono. An unread sound has rate 0 and gives 0, not a division
    // by zero.
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
    double peak() const
    {
        double p = 0;
        for (float v : samples) p = std::max(p, static_cast<double>(std::fabs(v)));
        return p;
    }
    double rms() const
    {
        double sum = 0;
        for (float v : samples) sum += static_cast<double>(v) * v;
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

// ZORBEL_ASSETS names the asset folder. When it is unset, "assets" is looked for under the working
// directory, so the tests then depend on where they are started.
std::string AssetFile(const std::string& path)
{
    const char* root = std::getenv("ZORBEL_ASSETS");
    return std::string(root ? root : "assets") + "/" + path + ".ogg";
}

// Through the game's own decoder.
Sound Read(const std::string& path)
{
    Sound sound;
    engine::DecodedSound decoded;
    if (!engine::DecodeOggVorbis(AssetFile(path), decoded)) return sound;
    sound.rate = decoded.frequency;
    sound.channels = decoded.channels;
    // Scales 16-bit samples to -1 up to just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
    for (int16_t v : decoded.samples) sound.samples.push_back(static_cast<float>(v) / 32768.0f);
    // A file that decodes to no samples counts as not loaded, so after the loaded check front()
    // and back() have a sample to read.
    sound.loaded = !sound.samples.empty();
    return sound;
}

class GeneratedSound : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedSound, LoadsAsMono44kOfTheIntendedLength)
{
    const Sound sound = Read(GetParam().path);
    ASSERT_TRUE(sound.loaded) << GetParam().path << " is missing or unreadable";
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_GE(sound.seconds(), GetParam().minSeconds);
    EXPECT_LE(sound.seconds(), GetParam().maxSeconds);
}

// Peak and RMS are both needed: a single spike would pass the peak check in an otherwise silent
// file, but hardly the RMS check.
TEST_P(GeneratedSound, IsAudibleAndPeaksBelowMinusOneDbfs)
{
    const Sound sound = Read(GetParam().path);
    ASSERT_TRUE(sound.loaded);
    EXPECT_GT(sound.peak(), 0.1) << "nearly silent";
    EXPECT_GT(sound.rms(), 0.01) << "nearly silent";
    EXPECT_LT(sound.peak(), kMinus1dB) << "too hot: it would clip";
}

TEST_P(GeneratedSound, StartsAndEndsWithoutAClick)
{
    const Sound sound = Read(GetParam().path);
    ASSERT_TRUE(sound.loaded);
    const float first = sound.samples.front();
    const float last = sound.samples.back();
    // Made into a std::string so that the characters are compared, not the addresses.
    if (std::string(GetParam().path) == ResAudio::music) {
        // The loop point: last runs into first like any two neighbouring samples.
        double largestStep = 0;
        for (size_t i = 1; i < sound.samples.size(); ++i)
            largestStep
                = std::max(largestStep, static_cast<double>(std::fabs(sound.samples[i] - sound.samples[i - 1])));
        // The jump from the last sample back to the first must be small in itself and no larger
        // than the biggest step the music already makes between neighbours.
        const double jump = std::fabs(first - last);
        EXPECT_LT(jump, 0.01);
        EXPECT_LE(jump, largestStep);
    } else {
        EXPECT_LT(std::fabs(first), 0.01f);
        EXPECT_LT(std::fabs(last), 0.01f);
    }
}

TEST(GeneratedSounds, ShipCompressedAtAboutATenthOfTheirPcmSize)
{
    uintmax_t bytes = 0;
    double pcmBytes = 0;
    for (const Expected& expected : kSounds) {
        std::error_code error;
        // With an error code, file_size reports failure through it instead of throwing, and
        // returns a huge value. The check on the next line ends the test before that value can
        // spoil the total.
        bytes += std::filesystem::file_size(AssetFile(expected.path), error);
        ASSERT_FALSE(error) << expected.path;
        // Mono 16-bit PCM takes two bytes a sample, so one second is 88,200 bytes.
        pcmBytes += Read(expected.path).seconds() * 44100 * 2;
    }
    std::printf("sounds: %ju bytes as Ogg Vorbis, %.0f bytes as 16-bit PCM\n", bytes, pcmBytes);
    // The limit is on the total, not on each file. The music, at 30 seconds or more, outweighs the
    // effects, which together last under 6 seconds.
    EXPECT_LT(static_cast<double>(bytes), 0.15 * pcmBytes);
}

INSTANTIATE_TEST_SUITE_P(
    EverySound, GeneratedSound, ::testing::ValuesIn(kSounds), [](const ::testing::TestParamInfo<Expected>& testCase) {
        // Test names may not contain slashes, so only the part after the last one is used. Without
        // a slash, npos + 1 wraps to 0 and the whole path is kept. Names must stay unique, so two
        // sounds may not share a last part.
        std::string name = testCase.param.path;
        return name.substr(name.find_last_of('/') + 1);
    });

}  // namespace
