/*
 * Checks AudioSource as a component: sources are added to a GameObject, given tones and played,
 * and then the object or its scene changes under them. The loopback output from the fixture lets
 * this run without a sound card.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public testsupport::AudioTest {};

TEST_F(AudioSourceTest, PlayersAddedToAnObjectPlayTogether)
{
    GameObject* holder = GameObject::Create("sounds");
    auto* a = holder->AddComponent<AudioSource>();
    auto* b = holder->AddComponent<AudioSource>();
    a->SetClip(Tone("a", 0.5f));
    b->SetClip(Tone("b", 0.5f));
    a->Play();
    b->Play();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Separate ids let the recorded plays be told apart by source, even on one object.
    EXPECT_NE(a->PlayerId(), b->PlayerId());
}

TEST_F(AudioSourceTest, DeactivatingItsObjectStopsTheSound)
{
    GameObject* holder = GameObject::Create("sounds");
    auto* source = holder->AddComponent<AudioSource>();
    source->SetClip(Tone("a", 0.5f));
    source->Play();
    // The source is not told directly; switching its object off is enough to end the sound.
    holder->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CloneKeepsTheSettingsButIsSilent)
{
    GameObject* holder = GameObject::Create("sounds");
    auto* source = holder->AddComponent<AudioSource>();
    source->SetClip(Tone("a", 0.5f));
    source->SetVolume(0.3f);
    source->SetPitch(1.2f);
    source->SetLoop(true);
    source->Play();
    auto copy = source->CloneComponent();
    // The copy owns the new component, and this pointer only borrows it to reach the AudioSource
    // members.
    auto* clone = dynamic_cast<AudioSource*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->clip(), source->clip());
    EXPECT_FLOAT_EQ(clone->volume(), 0.3f);
    EXPECT_FLOAT_EQ(clone->pitch(), 1.2f);
    EXPECT_TRUE(clone->loop());
    // Playback is not part of what is copied, though the original is still sounding.
    EXPECT_FALSE(clone->isPlaying());
}

TEST_F(AudioSourceTest, SceneTeardownWhilePlayingReleasesEverything)
{
    GameObject* holder = GameObject::Create("sounds");
    for (int i = 0; i < 8; ++i) {
        auto* source = holder->AddComponent<AudioSource>();
        source->SetClip(Tone("a", 0.5f));
        source->Play();
    }
    engine::Scene::Current().Clear();
    // Renders on after the sources were cleared in mid-sound. There is no expectation here: the
    // test passes if nothing breaks.
    Listen(0.1f);
}

}  // namespace
