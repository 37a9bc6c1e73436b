#pragma once
// The audio output of the whole app, and what tests and automation can read of it.
//
// Outputs:
//   Device    the system's sound device (OpenAL Soft). If none can be opened the
//             game goes on silently on the loopback output, with one log line.
//   Loopback  renders into memory, with no sound card, exactly as much sound as
//             the frame loop asks for (Update): headless runs and tests.
//   Off       nothing is mixed; players never report playing.
// The mix of both the device and the loopback passes a master limiter: however
// many sounds stack, no sample goes above -1 dBFS, and a mix that stays below
// that is left as it is (1.5 ms later). What the capture holds is after it.
// Until Init is called, the first player that plays opens the output named by
// the environment variable ZORBEL_AUDIO ("device", "loopback", "off"; default device).
//
// The frame loop calls Update every frame with the unscaled frame time, and
// passes the platform's focus and pause events to OnApplicationFocus and
// OnApplicationPause: while the app is unfocused or paused nothing sounds, and
// players keep reporting playing, so nothing mistakes the pause for an end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioOutputKind { Device, Loopback, Off };

// One play of a player as the recording sink saw it. Volume and pitch changes
// made while that play is still sounding update its entry.
struct PlayedSound {
    uint64_t player = 0;  // the player's id, stable for its life
    std::string clip;  // the clip's name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class Audio {
public:
    static constexpr int kFrequency = 44100;

    // Closes any open output first. `deviceName` picks a device (empty: the default).
    static void Init(AudioOutputKind kind, std::string_view deviceName = {});
    // Starts opening the output on a worker, so that the sound device and its
    // mixer are made while the window is: the next Init of the same kind (default
    // device) waits for it and takes it; any other Init or Shutdown closes it.
    static void OpenAhead(AudioOutputKind kind);
    static void Shutdown();
    static bool IsInitialised();
    // The output actually running: Loopback after a failed Device open.
    static AudioOutputKind Output();

    // Loopback: mixes this much time. Device: nothing to do. Fractions of a
    // sample carry over, so the rendered length is exact over many frames.
    static void Update(float unscaledDeltaSeconds);

    static void OnApplicationFocus(bool hasFocus);
    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    // Recording sink: every play while on (off at start).
    static void SetRecording(bool on);
    static const std::vector<PlayedSound>& Recorded();
    static void ClearRecorded();

    // Loopback capture: the mono samples rendered while on (off at start).
    static void SetCapture(bool on);
    static const std::vector<float>& Captured();
    static void ClearCaptured();
};

}  // namespace engine
