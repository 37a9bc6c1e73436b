/*
 * Routes each sound request to an audio source on the manager's object. An effect goes from path
 * to clip to an idle pool player, which is then noted under its path; music always goes to the
 * same single player. Volume setters store a raw level, push the effective one to the players and
 * then notify listeners. Awake must have run before anything can sound, because new players are
 * created through Instance. Update watches for the end of the music.
 */
#include "audio/sound_mgr.h"

#include <algorithm>
#include <exception>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/static_resets.h"

namespace {
// Registers the reset of all static state; a new static member needs a line in ResetStatics too.
const engine::StaticReset kReset("SoundMgr", [] { SoundMgr::ResetStatics(); });
}  // namespace

engine::Handle<SoundMgr> SoundMgr::Instance;
bool SoundMgr::MuteSound = false;
engine::Handle<engine::AudioSource> SoundMgr::s_2Dmusic;
bool SoundMgr::s_MusicIsPlaying = false;
AudioCallBack SoundMgr::s_OnMusicComplete;
AudioCallBack SoundMgr::s_OnMusicVolumeChange;
AudioCallBack SoundMgr::s_OnSoundVolumeChange;
// The player from the last play(reset, clip). ClearMusic and the same-track test use it, so it
// stays empty if music was started only through PlayMusic2D.
engine::Handle<engine::AudioSource> SoundMgr::tmp;
float SoundMgr::s_globalVolume = 1;
float SoundMgr::s_musicVolume = 1;
float SoundMgr::s_soundVolume = 1;
std::vector<engine::Handle<engine::AudioSource>> SoundMgr::s_2Dplayers;
std::map<std::string, engine::Handle<engine::AudioSource>> SoundMgr::tmpSoundMap;
engine::Handle<engine::Component> SoundMgr::s_routineHost;

namespace {

constexpr int kInitialPlayers = 5;

// Listeners are other people's code: a failure is logged and the manager goes on.
void Notify(const AudioCallBack& callback, SoundType type)
{
    if (!callback) return;
    try {
        callback(type);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    } catch (...) {
        engine::Log::Error("SoundMgr: a sound callback failed");
    }
}

// The clip is taken by value so that the routine keeps it alive during the wait; a reference could
// dangle by then. The volume is read when the sound starts, not when it was requested.
engine::Routine PlayLater(AudioClipRef clip, float delay)
{
    co_await engine::WaitForSeconds(delay);
    SoundMgr::PlaySound2D(clip, "", 1, 1);
}

}  // namespace

void SoundMgr::ResetStatics()
{
    Instance.Reset();
    MuteSound = false;
    s_2Dmusic.Reset();
    s_MusicIsPlaying = false;
    s_OnMusicComplete = nullptr;
    s_OnMusicVolumeChange = nullptr;
    s_OnSoundVolumeChange = nullptr;
    tmp.Reset();
    s_globalVolume = 1;
    s_musicVolume = 1;
    s_soundVolume = 1;
    s_2Dplayers.clear();
    tmpSoundMap.clear();
    s_routineHost.Reset();
}

void SoundMgr::Awake()
{
    Instance = this;
    // Instance has to be set first, because AddPlayer finds the object for new players through it.
    Init2DpPlayer(kInitialPlayers);
}

void SoundMgr::Update()
{
    if (!s_2Dmusic || !s_MusicIsPlaying || s_2Dmusic->isPlaying()) return;
    // Cleared before the callback, so the end is reported once and a callback that starts new
    // music keeps the flag that PlayMusic2D sets.
    s_MusicIsPlaying = false;
    Notify(s_OnMusicComplete, SoundType::Music);
}

void SoundMgr::OnApplicationFocus(bool focus) { engine::Audio::OnApplicationFocus(focus); }

void SoundMgr::OnApplicationPause(bool paused) { engine::Audio::OnApplicationPause(paused); }

// ---- volumes ----

float SoundMgr::s_GlobalVolume() { return s_globalVolume; }

void SoundMgr::s_GlobalVolume(float value)
{
    // Both effective levels contain the global one, so both change steps follow.
    s_globalVolume = std::clamp(value, 0.0f, 1.0f);
    MusicVolumeChanged();
    SoundVolumeChanged();
}

// Raw music 0.8 with global 0.5 gives 0.4. Writing that result back through the setter would store
// 0.4 as the raw level and play at 0.2.
float SoundMgr::s_MusicVolume() { return s_musicVolume * s_globalVolume; }

void SoundMgr::s_MusicVolume(float value)
{
    s_musicVolume = std::clamp(value, 0.0f, 1.0f);
    MusicVolumeChanged();
}

float SoundMgr::s_SoundVolume() { return s_soundVolume * s_globalVolume; }

void SoundMgr::s_SoundVolume(float value)
{
    s_soundVolume = std::clamp(value, 0.0f, 1.0f);
    SoundVolumeChanged();
}

void SoundMgr::MusicVolumeChanged()
{
    if (s_2Dmusic) s_2Dmusic->SetVolume(s_MusicVolume());
    Notify(s_OnMusicVolumeChange, SoundType::Music);
}

void SoundMgr::SoundVolumeChanged()
{
    // Playing effects take the new level (their own multiplier is lost); idle
    // ones leave the pool for good, and fresh ones are added when it runs short.
    for (size_t i = 0; i < s_2Dplayers.size();) {
        engine::AudioSource* player = s_2Dplayers[i].Get();
        if (player && player->isPlaying()) {
            player->SetVolume(s_SoundVolume());
            ++i;
        } else {
            // The next player slides into slot i, so i is not advanced here.
            s_2Dplayers.erase(s_2Dplayers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    Notify(s_OnSoundVolumeChange, SoundType::Sound);
}

// ---- players ----

engine::AudioSource* SoundMgr::AddPlayer()
{
    SoundMgr* manager = Instance.Get();
    // Without a live manager there is nowhere to put a player, and callers must handle the null.
    if (!manager || !manager->gameObject()) return nullptr;
    return manager->gameObject()->AddComponent<engine::AudioSource>();
}

void SoundMgr::Init2DpPlayer(int count)
{
    for (int i = 0; i < count; ++i) {
        if (engine::AudioSource* player = AddPlayer()) s_2Dplayers.emplace_back(player);
    }
}

// An idle player is not reserved: until the caller starts it, the next request gets the same one.
engine::AudioSource* SoundMgr::GetAudioSource2D(SoundType type)
{
    if (type == SoundType::Music) {
        // The handle is empty before the first music and after its manager was destroyed; either
        // way a new player is made on the current manager.
        if (!s_2Dmusic) s_2Dmusic = AddPlayer();
        return s_2Dmusic.Get();
    }
    // Players gone with a destroyed manager are forgotten on the way.
    std::erase_if(s_2Dplayers, [](const engine::Handle<engine::AudioSource>& p) { return p.IsEmpty(); });
    // Empty handles were just removed, so these can be used unchecked.
    for (const auto& player : s_2Dplayers) {
        if (!player->isPlaying()) return player.Get();
    }
    // With all 5 initial players busy, a sixth is added and stays in the pool for reuse.
    engine::AudioSource* fresh = AddPlayer();
    if (fresh) s_2Dplayers.emplace_back(fresh);
    return fresh;
}

engine::AudioSource* SoundMgr::PlayerForPath(const std::string& path)
{
    // Uses find because operator[] would add an entry and change what HasPath and PathCount
    // report.
    auto it = tmpSoundMap.find(path);
    return it == tmpSoundMap.end() ? nullptr : it->second.Get();
}

void SoundMgr::SetRoutineHost(engine::Component* host) { s_routineHost = host; }

// ---- clips ----

AudioClipRef SoundMgr::GetAudioClip(const std::string& path)
{
    AudioClipRef clip = engine::LoadAudioClip(path);
    if (!clip) engine::Log::Error("AudioManager GetAudioClip error: " + path + "is not AudioClip ! ");
    return clip;
}

// ---- effects ----

void SoundMgr::play(const std::string& path) { play(GetAudioClip(path), path); }

void SoundMgr::play(const AudioClipRef& clip, const std::string& path)
{
    // A muted play by path has already loaded its clip, so a missing clip is logged even then.
    if (MuteSound || !clip) return;
    PlaySound2D(clip, path, 1, 1);
}

engine::AudioSource* SoundMgr::PlaySound2D(
    const AudioClipRef& clip, const std::string& path, float l_pitch, float volMul)
{
    engine::AudioSource* player = PlaySound2D(clip, l_pitch, false, volMul);
    // Playing a path again replaces its entry, so SoundStop reaches only the latest player. With
    // no player available the entry becomes empty.
    tmpSoundMap[path] = player;
    return player;
}

engine::AudioSource* SoundMgr::PlaySound2D(const AudioClipRef& clip, float l_pitch, bool l_isLoop, float volMul)
{
    engine::AudioSource* player = GetAudioSource2D(SoundType::Sound);
    if (!player) return nullptr;
    player->SetClip(clip);
    player->SetLoop(l_isLoop);
    // Sound 0.8, global 0.5 and volMul 0.5 give 0.2. The product is not clamped here.
    player->SetVolume(s_SoundVolume() * volMul);
    player->Play();
    // Set after the start, as the game has always done; it sounds at once.
    player->SetPitch(l_pitch);
    return player;
}

void SoundMgr::PlaySound2D(const AudioClipRef& clip, float l_delay)
{
    if (l_delay == 0) {
        PlaySound2D(clip, "", 1, 1);
        return;
    }
    // If the host was destroyed its handle is empty and the manager takes over; with neither
    // alive, the delayed sound is dropped.
    engine::Component* host = s_routineHost ? s_routineHost.Get() : Instance.Get();
    if (host) host->StartCoroutine(PlayLater(clip, l_delay));
}

void SoundMgr::SoundStop(const std::string& path)
{
    engine::AudioSource* player = PlayerForPath(path);
    if (player && player->isPlaying()) player->Stop();
}

// ---- music ----

void SoundMgr::play(bool reset, const std::string& path) { play(reset, GetAudioClip(path)); }

void SoundMgr::play(bool reset, const AudioClipRef& clip)
{
    if (!clip) return;
    // Tracks are compared by clip name, so two clip objects with the same name count as the same
    // music. If that music has stopped, it is started again on the same player.
    if (!reset && tmp && tmp->clip() && tmp->clip()->name() == clip->name()) {
        if (!tmp->isPlaying()) tmp->Play();
        return;
    }
    // This route always loops; a track that should end by itself has to go through PlayMusic2D
    // with l_isLoop false.
    tmp = PlayMusic2D(clip, true);
}

engine::AudioSource* SoundMgr::PlayMusic2D(const AudioClipRef& audio, bool l_isLoop)
{
    // Set even if no player can be made; Update ignores the flag while s_2Dmusic is empty.
    s_MusicIsPlaying = true;
    engine::AudioSource* player = GetAudioSource2D(SoundType::Music);
    if (!player) return nullptr;
    player->SetClip(audio);
    player->SetLoop(l_isLoop);
    player->SetVolume(s_MusicVolume());
    player->Play();
    return player;
}

void SoundMgr::ClearMusic()
{
    if (!tmp) return;
    // Stopped first, so that the player is not using the audio data when it is unloaded. tmp
    // itself is kept.
    tmp->Stop();
    if (tmp->clip()) tmp->clip()->UnloadAudioData();
}

engine::AudioSource* SoundMgr::PlaySound3D(const std::string& name, engine::GameObject* object)
{
    if (!object) return nullptr;
    engine::AudioSource* player = nullptr;
    for (const auto& component : object->Components()) {
        auto* source = dynamic_cast<engine::AudioSource*>(component.get());
        // Busy sources are passed over so that a sound already playing on the object is not cut
        // off.
        if (source && !source->isPlaying()) {
            player = source;
            break;
        }
    }
    if (!player) player = object->AddComponent<engine::AudioSource>();
    player->SetClip(GetAudioClip(name));
    player->SetLoop(false);
    // This player joins neither the pool nor the path map, so later volume changes and SoundStop
    // do not reach it.
    player->SetVolume(s_SoundVolume());
    return player;
}
