#pragma once
// SoundMgr plays every sound of the app: one looping background music track and
// any number of short 2D effects. It is a component placed once in the scene,
// but its state and operations are static, so any code can play a sound by
// resource path or by clip.
//
// - Effects take a player from a pool (5 at creation) that grows when every
//   player is busy; the pool never shrinks except at a sound-volume change,
//   which drops the idle players.
// - Music has one player of its own, made by the first music start.
// - A map from sound path to the player that last played it lets a sound be
//   stopped by path ("" is the one shared entry of sounds played without a path).
// - Volumes: global, music and sound, each 0..1. Reading s_MusicVolume() or
//   s_SoundVolume() gives the effective level (times the global one); writing
//   stores the raw level and applies it to the players.
// - MuteSound silences play(path) and play(clip, path) only; music on/off is the
//   music volume.
//
// Players live on the manager's scene object; the statics refer to them through
// checked handles, so a destroyed manager leaves them empty, never dangling.
// Delayed sounds run as a routine on the application root (see SetRoutineHost).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_type.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

using AudioClipRef = std::shared_ptr<engine::AudioClip>;

class SoundMgr : public engine::Component {
public:
    static engine::Handle<SoundMgr> Instance;
    static bool MuteSound;
    static engine::Handle<engine::AudioSource> s_2Dmusic;
    static bool s_MusicIsPlaying;
    static AudioCallBack s_OnMusicComplete;
    static AudioCallBack s_OnMusicVolumeChange;
    static AudioCallBack s_OnSoundVolumeChange;

    // Volumes: the getter gives the effective level, the setter clamps to 0..1,
    // stores the raw level and runs the change steps.
    static float s_GlobalVolume();
    static void s_GlobalVolume(float value);
    static float s_MusicVolume();
    static void s_MusicVolume(float value);
    static float s_SoundVolume();
    static void s_SoundVolume(float value);

    // Adds `count` effect players to the manager's object.
    static void Init2DpPlayer(int count);
    // The clip at a resource path, or null with the missing-clip error in the log.
    static AudioClipRef GetAudioClip(const std::string& path);

    // Effects.
    static void play(const std::string& path);
    static void play(const AudioClipRef& clip, const std::string& path);
    static engine::AudioSource* PlaySound2D(
        const AudioClipRef& clip, const std::string& path, float l_pitch, float volMul);
    static engine::AudioSource* PlaySound2D(const AudioClipRef& clip, float l_pitch, bool l_isLoop, float volMul);
    // After `l_delay` seconds of game time (at once for 0); does not consult MuteSound.
    static void PlaySound2D(const AudioClipRef& clip, float l_delay);
    static void SoundStop(const std::string& path);

    // Music. Asking again for the music already playing leaves it alone unless `reset`.
    static void play(bool reset, const std::string& path);
    static void play(bool reset, const AudioClipRef& clip);
    static engine::AudioSource* PlayMusic2D(const AudioClipRef& audio, bool l_isLoop);
    static void ClearMusic();

    static engine::AudioSource* GetAudioSource2D(SoundType type);
    // A player on `object` set up for `name` (not started): the first idle one there, or a new one.
    static engine::AudioSource* PlaySound3D(const std::string& name, engine::GameObject* object);

    // Where delayed sounds run their routine: the application root, which lives
    // across scenes. Until one is set, the manager itself hosts them.
    static void SetRoutineHost(engine::Component* host);

    // For tests and diagnostics: the effect pool and the path map as they stand.
    static const std::vector<engine::Handle<engine::AudioSource>>& Players() { return s_2Dplayers; }
    static engine::AudioSource* PlayerForPath(const std::string& path);
    static bool HasPath(const std::string& path) { return tmpSoundMap.count(path) != 0; }
    static size_t PathCount() { return tmpSoundMap.size(); }
    // Back to the start state (tests).
    static void ResetStatics();

    void Awake() override;
    // The music-completion check.
    void Update() override;
    // The whole app's sound holds while it is in the background.
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

private:
    static void MusicVolumeChanged();
    static void SoundVolumeChanged();
    static engine::AudioSource* AddPlayer();

    static engine::Handle<engine::AudioSource> tmp;
    static float s_globalVolume;
    static float s_musicVolume;
    static float s_soundVolume;
    static std::vector<engine::Handle<engine::AudioSource>> s_2Dplayers;
    static std::map<std::string, engine::Handle<engine::AudioSource>> tmpSoundMap;
    static engine::Handle<engine::Component> s_routineHost;
};
