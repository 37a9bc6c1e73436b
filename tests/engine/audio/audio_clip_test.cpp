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

// An asset folder of its own, with a short WAV and a broken one.
class AudioClipFiles : public testsupport::AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        root = fs::temp_directory_path() / ("zorbel-audio-clips-" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio/Test");
        WriteWav(root / "Audio/Test/Blip.wav", 4410);
        std::ofstream(root / "Audio/Test/Broken.wav") << "not a sound file";
        previousRoot = engine::Resources::AssetRoot();
        engine::Resources::SetAssetRoot(root.string());
        engine::UnloadAudioClips();
    }
    void TearDown() override
    {
        engine::UnloadAudioClips();
        AudioTest::TearDown();
        engine::Resources::SetAssetRoot(previousRoot);
        fs::remove_all(root);
    }

    static void WriteWav(const fs::path& file, int frames)
    {
        SF_INFO info{};
        info.samplerate = engine::Audio::kFrequency;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        std::vector<float> samples(static_cast<size_t>(frames), 0.25f);
        sf_writef_float(out, samples.data(), frames);
        sf_close(out);
    }

    fs::path root;
    std::string previousRoot;
};

TEST_F(AudioClipFiles, PathNamesAWavInTheAssetFolder)
{
    auto clip = LoadAudioClip("Audio/Test/Blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Blip");
    EXPECT_EQ(clip->samples(), 4410);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->channels(), 1);
}

TEST_F(AudioClipFiles, AskingAgainGivesTheSameClip)
{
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
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Broken.wav"), 1);
}

TEST_F(AudioClipFiles, UnloadedFileClipIsReadAgainOnItsNextPlay)
{
    engine::AudioPlayer player;
    player.SetClip(LoadAudioClip("Audio/Test/Blip"));
    player.Play();
    player.clip()->UnloadAudioData();
    EXPECT_FALSE(player.clip()->IsLoaded());
    EXPECT_EQ(player.clip()->samples(), 4410);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(player.clip()->IsLoaded());
}

}  // namespace
