#pragma once
// One voice of the audio output: a clip with loop, volume and pitch, played,
// paused and stopped. AudioSource is the component form that lives on a scene
// object; the player itself has no scene ties.
//
// Rules, as component engines have them:
// - volume is kept in 0..1; pitch is stored as given (below 0 sounds as 0);
// - volume and pitch apply at once, also to a sound already playing;
// - changing the clip stops the sound; Play always starts from the beginning;
// - isPlaying is true while the sound plays, including while the whole app is
//   paused or unfocused, and false once it ends, is stopped or is paused here.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_output.h"

namespace engine {

class AudioClip;

class AudioPlayer {
public:
    AudioPlayer();
    // A copy takes the settings (clip, loop, volume, pitch), not the playing state.
    AudioPlayer(const AudioPlayer& other);
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer();

    uint64_t PlayerId() const { return id_; }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

private:
    // The voice of the current output generation, made on demand; 0 if none.
    uint32_t Voice();
    bool HasVoice() const;

    uint64_t id_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    uint32_t voice_ = 0;
    uint32_t voiceGeneration_ = 0;
    audio_detail::RecordRef record_;
};

}  // namespace engine
