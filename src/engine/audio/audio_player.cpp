/*
 * Turns play, pause and setting calls into operations on one output voice, made only when Play
 * first needs it. The settings live in the player, so the setters work without a voice, and Play
 * pushes them all to whichever voice it gets. The voice id is kept with the output generation it
 * came from; once that has passed, the other calls leave the output alone and the player reads as
 * not playing, at time zero.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

uint64_t NextPlayerId()
{
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

AudioPlayer::AudioPlayer()
    : id_(NextPlayerId())
{
}

// The voice and record fields keep their defaults, so the copy makes its own voice on its first
// Play.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : id_(NextPlayerId())
    , clip_(other.clip_)
    , loop_(other.loop_)
    , volume_(other.volume_)
    , pitch_(other.pitch_)
{
}

AudioPlayer::~AudioPlayer()
{
    if (HasVoice()) AudioOutput::Current()->DestroyVoice(voice_);
}

bool AudioPlayer::HasVoice() const
{
    // A voice made in generation 2 fails this test in generation 3, and the next Play makes a new
    // one.
    return voice_ != 0 && voiceGeneration_ == AudioOutput::Generation() && AudioOutput::Current();
}

uint32_t AudioPlayer::Voice()
{
    if (HasVoice()) return voice_;
    AudioOutput* output = AudioOutput::Get();
    voice_ = output ? output->CreateVoice() : 0;
    // Read after Get, which may open an output: the number must belong to the output that made the
    // voice.
    voiceGeneration_ = AudioOutput::Generation();
    return voice_;
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayer::SetLoop(bool loop)
{
    loop_ = loop;
    if (HasVoice()) AudioOutput::Current()->SetLoop(voice_, loop_);
}

void AudioPlayer::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!HasVoice()) return;
    AudioOutput::Current()->SetGain(voice_, volume_);
    if (isPlaying()) audio_detail::UpdateRecord(record_, volume_, pitch_);
}

void AudioPlayer::SetPitch(float pitch)
{
    pitch_ = pitch;
    if (!HasVoice()) return;
    AudioOutput::Current()->SetPitch(voice_, pitch_);
    if (isPlaying()) audio_detail::UpdateRecord(record_, volume_, pitch_);
}

void AudioPlayer::Play()
{
    if (!clip_) return;
    const uint32_t voice = Voice();
    if (voice == 0) return;
    AudioOutput* output = AudioOutput::Current();
    const uint32_t buffer = output->BufferFor(*clip_);
    if (buffer == 0) return;
    // SetClip only stores the clip; its buffer reaches the voice here.
    if (output->AttachedBuffer(voice) != buffer) output->Attach(voice, buffer);
    output->SetGain(voice, volume_);
    output->SetPitch(voice, pitch_);
    output->SetLoop(voice, loop_);
    output->Play(voice);
    record_ = audio_detail::RecordPlay({id_, clip_->name(), volume_, pitch_, loop_});
}

void AudioPlayer::Stop()
{
    if (HasVoice()) AudioOutput::Current()->Stop(voice_);
}

void AudioPlayer::Pause()
{
    if (HasVoice()) AudioOutput::Current()->Pause(voice_);
}

void AudioPlayer::UnPause()
{
    if (HasVoice()) AudioOutput::Current()->Resume(voice_);
}

bool AudioPlayer::isPlaying() const
{
    return HasVoice() && AudioOutput::Current()->State(voice_) == AudioOutput::VoiceState::Playing;
}

float AudioPlayer::time() const { return HasVoice() ? AudioOutput::Current()->Offset(voice_) : 0.0f; }

}  // namespace engine
