#pragma once
// A scene with the sound manager on its own object, the loopback output and
// the recording sink; frames advance the game clocks and the sound together.
#include <string>

#include "audio/sound_mgr.h"
#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace testsupport {

class SoundMgrTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        SoundMgr::ResetStatics();
        managerObject = engine::GameObject::Create("SoundMgr");
        manager = managerObject->AddComponent<SoundMgr>();
    }
    void TearDown() override
    {
        SoundMgr::ResetStatics();
        engine::UnloadAudioClips();
        AudioTest::TearDown();
    }

    // Runs frames of 1/60 s for `seconds`, the sound rendered along with them.
    static void Play(float seconds)
    {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) {
            Frames(1, dt);
            engine::Audio::Update(dt);
        }
    }

    static size_t PoolSize() { return SoundMgr::Players().size(); }
    static int PlaysOf(const std::string& clip)
    {
        int n = 0;
        for (const auto& sound : engine::Audio::Recorded()) n += sound.clip == clip ? 1 : 0;
        return n;
    }

    engine::GameObject* managerObject = nullptr;
    SoundMgr* manager = nullptr;
};

}  // namespace testsupport
