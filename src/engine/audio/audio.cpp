#include "engine/audio/audio.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Plain globals (no destructors of their own), so clips and players that are
// destroyed during the program's exit still read them safely.
constinit AudioOutput* g_output = nullptr;
constinit uint32_t g_generation = 0;
constinit bool g_initialised = false;
constinit bool g_focusLost = false;
constinit bool g_appPaused = false;
constinit bool g_recording = false;
constinit bool g_capturing = false;
constinit uint32_t g_recordEpoch = 1;

std::vector<PlayedSound>& RecordedSounds()
{
    static std::vector<PlayedSound> sounds;
    return sounds;
}

const std::vector<float>& NoSamples()
{
    static const std::vector<float> none;
    return none;
}

// An output being opened on a worker (OpenAhead) until Init takes it.
struct AheadOpen {
    AudioOutputKind kind = AudioOutputKind::Off;
    std::unique_ptr<AudioOutput> output;
    std::thread worker;
};
constinit AheadOpen* g_ahead = nullptr;

// The output opened ahead, once its worker is done; null when none was.
std::unique_ptr<AheadOpen> JoinAhead()
{
    std::unique_ptr<AheadOpen> ahead(g_ahead);
    g_ahead = nullptr;
    if (ahead) ahead->worker.join();
    return ahead;
}

// The output opened ahead is Init's when it is what Init asks for (even a failed
// one: the device would not open better twice); otherwise it is closed.
std::optional<std::unique_ptr<AudioOutput>> TakeAhead(AudioOutputKind kind, std::string_view deviceName)
{
    std::unique_ptr<AheadOpen> ahead = JoinAhead();
    if (!ahead || ahead->kind != kind || !deviceName.empty()) return std::nullopt;
    return std::move(ahead->output);
}

// Closes the output at exit, after everything that was made later (resource
// caches, scenes) has released its clips and players.
struct CloseAtExit {
    ~CloseAtExit() { Audio::Shutdown(); }
} g_closeAtExit;

AudioOutputKind KindFromEnvironment()
{
    const char* value = std::getenv("ZORBEL_AUDIO");
    const std::string kind = value ? value : "";
    if (kind == "loopback") return AudioOutputKind::Loopback;
    if (kind == "off") return AudioOutputKind::Off;
    return AudioOutputKind::Device;
}

void ApplyPause()
{
    if (g_output) g_output->SetDevicePaused(g_focusLost || g_appPaused);
}

}  // namespace

AudioOutput* AudioOutput::Get()
{
    if (!g_initialised) Audio::Init(KindFromEnvironment());
    return g_output;
}

AudioOutput* AudioOutput::Current() { return g_output; }

uint32_t AudioOutput::Generation() { return g_generation; }

void Audio::Init(AudioOutputKind kind, std::string_view deviceName)
{
    std::optional<std::unique_ptr<AudioOutput>> ahead = TakeAhead(kind, deviceName);
    Shutdown();
    g_initialised = true;
    ++g_generation;
    std::unique_ptr<AudioOutput> output = ahead ? std::move(*ahead) : AudioOutput::Open(kind, deviceName);
    if (output && ahead) output->MakeCurrent();
    const AudioOutputKind opened = output ? output->kind_ : AudioOutputKind::Off;
    if (opened != kind) {
        // The one line a machine without sound gets; everything else goes on silently.
        Log::Warning("Audio: no sound device could be opened; the game runs silently");
    }
    g_output = output.release();
    if (g_output) g_output->capturing = g_capturing;
    ApplyPause();
}

void Audio::OpenAhead(AudioOutputKind kind)
{
#ifdef __EMSCRIPTEN__
    (void)kind;  // no threads in the browser: Init opens the output itself
#else
    if (g_initialised || g_ahead) return;
    g_ahead = new AheadOpen();
    g_ahead->kind = kind;
    g_ahead->worker = std::thread([ahead = g_ahead, kind] { ahead->output = AudioOutput::Open(kind, {}); });
#endif
}

void Audio::Shutdown()
{
    JoinAhead();  // closes an output opened ahead that nothing took
    if (!g_initialised) return;
    delete g_output;
    g_output = nullptr;
    g_initialised = false;
    ++g_generation;
}

bool Audio::IsInitialised() { return g_initialised; }

AudioOutputKind Audio::Output() { return g_output ? g_output->kind_ : AudioOutputKind::Off; }

void Audio::Update(float unscaledDeltaSeconds)
{
    if (g_output) g_output->Render(unscaledDeltaSeconds);
}

void Audio::OnApplicationFocus(bool hasFocus)
{
    g_focusLost = !hasFocus;
    ApplyPause();
}

void Audio::OnApplicationPause(bool paused)
{
    g_appPaused = paused;
    ApplyPause();
}

bool Audio::IsPaused() { return g_focusLost || g_appPaused; }

void Audio::SetRecording(bool on) { g_recording = on; }

const std::vector<PlayedSound>& Audio::Recorded() { return RecordedSounds(); }

void Audio::ClearRecorded()
{
    RecordedSounds().clear();
    ++g_recordEpoch;
}

void Audio::SetCapture(bool on)
{
    g_capturing = on;
    if (g_output) g_output->capturing = on;
}

const std::vector<float>& Audio::Captured() { return g_output ? g_output->captured : NoSamples(); }

void Audio::ClearCaptured()
{
    if (g_output) g_output->captured.clear();
}

namespace audio_detail {

RecordRef RecordPlay(PlayedSound sound)
{
    if (!g_recording) return {};
    auto& sounds = RecordedSounds();
    sounds.push_back(std::move(sound));
    return {static_cast<int>(sounds.size()) - 1, g_recordEpoch};
}

void UpdateRecord(RecordRef ref, float volume, float pitch)
{
    auto& sounds = RecordedSounds();
    if (ref.epoch != g_recordEpoch || ref.index < 0 || ref.index >= static_cast<int>(sounds.size())) return;
    sounds[static_cast<size_t>(ref.index)].volume = volume;
    sounds[static_cast<size_t>(ref.index)].pitch = pitch;
}

}  // namespace audio_detail

}  // namespace engine
