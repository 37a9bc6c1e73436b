/*
 * Writes real Ogg Vorbis files into a temporary asset folder and checks what LoadAudioClip makes
 * of them: name, length, channels, level, or null when there is nothing usable. Loaded clips are
 * shared between callers, so the fixture and some tests call UnloadAudioClips to send the next
 * load back to the disk. PreloadAudioClips decodes ahead, and its results and problems come out
 * only when LoadAudioClip asks for the clip.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;
using engine::LoadAudioClip;

// An asset folder of its own, with a short Ogg Vorbis clip and a broken one.
class AudioClipFiles : public testsupport::AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("zorbel-audio-clips-" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio/Test");
        WriteOgg(root / "Audio/Test/Blip.ogg", 4410);
        std::ofstream(root / "Audio/Test/Broken.ogg") << "not a sound file";
        // The asset root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        previousRoot = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(root.string());
        // Drops clips loaded under the previous root, which could otherwise answer for the same
        // path here.
        engine::UnloadAudioClips();
    }
    void TearDown() override
    {
        // Clips made from this folder go first, while the output is still up, so the next test
        // cannot be handed one of them.
        engine::UnloadAudioClips();
        AudioTest::TearDown();
        engine::Resources::SetAssetRoot(previousRoot);
        fs::remove_all(root);
    }

    // A 440 Hz tone at half scale on every channel.
    static void WriteOgg(const fs::path& file, int frames, int channels = 1)
    {
        // When writing, sf_open takes the rate, channel count and format from this struct, so they
        // are filled in before the call.
        SF_INFO info{};
        info.samplerate = engine::Audio::kFrequency;
        info.channels = channels;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        std::vector<float> samples;
        // Samples are interleaved: each frame adds the same value once per channel, so 8820 frames
        // of three channels make 26460 floats.
        for (int i = 0; i < frames; ++i)
            samples.insert(samples.end(), static_cast<size_t>(channels),
                0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / engine::Audio::kFrequency));
        // The count is in frames, not floats; libsndfile multiplies by the channel count itself.
        sf_writef_float(out, samples.data(), frames);
        sf_close(out);
    }

    fs::path root;
    std::string previousRoot;
};

TEST_F(AudioClipFiles, PathNamesAnOggInTheAssetFolder)
{
    auto clip = LoadAudioClip("Audio/Test/Blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Blip");
    EXPECT_EQ(clip->samples(), 4410);
    // 4410 samples at 44100 per second last 0.1 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->channels(), 1);
}

TEST_F(AudioClipFiles, DecodesTheToneAtItsLevelAndFoldsWideFilesToMono)
{
    struct Case {
        int fileChannels;
        int clipChannels;
    };
    // One and two channels are kept as they are; three are folded down to one.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 1}}) {
        const std::string name = "Wide" + std::to_string(c.fileChannels);
        WriteOgg(root / "Audio/Test" / (name + ".ogg"), 8820, c.fileChannels);
        auto clip = LoadAudioClip("Audio/Test/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels(), c.clipChannels) << name;
        // samples() counts per channel, so the stereo clip also reports 8820 although its data
        // holds twice as many values.
        EXPECT_EQ(clip->samples(), 8820) << name;
        double sum = 0;
        for (int16_t v : clip->Data()) sum += (v / 32768.0) * (v / 32768.0);
        const double rms = std::sqrt(sum / static_cast<double>(clip->Data().size()));
        // A sine at amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. Folding must average
        // the channels: adding three equal ones would give about 1.06 before clipping. The
        // tolerance leaves room for the lossy codec.
        EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.02) << name;
    }
}

TEST_F(AudioClipFiles, AskingAgainGivesTheSameClip)
{
    // Compares the pointers, so two clips with equal samples would not pass.
    EXPECT_EQ(LoadAudioClip("Audio/Test/Blip"), LoadAudioClip("Audio/Test/Blip"));
}

TEST_F(AudioClipFiles, MissingPathGivesNoClipAndLeavesLoggingToTheCaller)
{
    engine::LogCapture log;
    EXPECT_EQ(LoadAudioClip("Audio/Test/Nothing"), nullptr);
    EXPECT_EQ(LoadAudioClip(""), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipFiles, BrokenFileGivesNoClipAndAWarning)
{
    engine::LogCapture log;
    EXPECT_EQ(LoadAudioClip("Audio/Test/Broken"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Broken.ogg"), 1);
}

TEST_F(AudioClipFiles, UnloadedFileClipIsReadAgainOnItsNextPlay)
{
    engine::AudioPlayer player;
    player.SetClip(LoadAudioClip("Audio/Test/Blip"));
    player.Play();
    player.clip()->UnloadAudioData();
    EXPECT_FALSE(player.clip()->IsLoaded());
    // The length is still known while the samples are unloaded.
    EXPECT_EQ(player.clip()->samples(), 4410);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.clip()->IsLoaded());
}

// Start-up decodes the game's sounds ahead on a worker thread: the clips that
// come out must be the ones a plain load makes, and a broken file must still be
// reported once, on the game's thread, when the clip is asked for.
TEST_F(AudioClipFiles, PreloadedClipsMatchPlainLoadsAndReportTheSameProblems)
{
    // A copy of the samples, taken before the clips are unloaded. The unload that follows makes
    // the preload decode the file itself instead of finding this clip.
    std::vector<int16_t> plain = LoadAudioClip("Audio/Test/Blip")->Data();
    engine::UnloadAudioClips();
    {
        engine::LogCapture log;
        engine::PreloadAudioClips({"Audio/Test/Blip", "Audio/Test/Broken", "Audio/Test/Nothing"});
        // The broken file has been met by now, but its warning waits for the LoadAudioClip call
        // below.
        EXPECT_TRUE(log.Lines().empty());
        auto clip = LoadAudioClip("Audio/Test/Blip");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "Blip");
        EXPECT_EQ(clip->samples(), 4410);
        EXPECT_EQ(clip->Data(), plain);
        EXPECT_EQ(LoadAudioClip("Audio/Test/Broken"), nullptr);
        EXPECT_EQ(LoadAudioClip("Audio/Test/Nothing"), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Broken.ogg"), 1);
        // One line in all: the broken file's warning, and nothing for the missing path.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // A preloaded clip is a file clip like any other: unloaded, it reads its file again.
    auto clip = LoadAudioClip("Audio/Test/Blip");
    clip->UnloadAudioData();
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->Data(), plain);
}

TEST_F(AudioClipFiles, UnloadingForgetsWhatWasDecodedAhead)
{
    engine::PreloadAudioClips({"Audio/Test/Blip"});
    engine::UnloadAudioClips();
    // The new file is half as long, so a leftover decode of the old one would show as 4410
    // samples.
    WriteOgg(root / "Audio/Test/Blip.ogg", 2205);
    auto clip = LoadAudioClip("Audio/Test/Blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2205);
}

}  // namespace
