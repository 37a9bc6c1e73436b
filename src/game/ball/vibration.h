#pragma once
// The device's vibrator. On Android a pulse is one call of the system
// vibrator service's "vibrate(long milliseconds)", reached through the
// engine's player activity (its static field "currentActivity"), looked up on
// first use. Elsewhere there is no vibrator: the desktop build records the
// pulses instead, so tests and automation can read what the player would feel.
// Callers test the vibration switch (ZorbelConfig::vibration) first.
// ZORBEL_JNI builds the Android side against a desktop JDK, for its tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__ANDROID__) || defined(ZORBEL_JNI)
#include <functional>
#include <jni.h>
#endif

namespace Zorbel {

class Vibration {
public:
    Vibration() = delete;

    // One pulse of `milliseconds`; nothing away from a phone (but recorded on desktop).
    static void Vibrate(int64_t milliseconds);
    // True on Android and iPhone builds.
    static bool IsOnMobile();

    // Desktop record: the lengths of the pulses asked for, oldest first (the
    // list keeps the first kRecordCapacity; the count goes on).
    static constexpr std::size_t kRecordCapacity = 1024;
    static const std::vector<int64_t>& Recorded();
    static int RecordedCount();
    static void ClearRecorded();

#if defined(__ANDROID__) || defined(ZORBEL_JNI)
    // The Java environment of the main thread; the platform layer sets it.
    static std::function<JNIEnv*()> currentEnv;
    // The engine's player activity class, in Java's slashed form.
    static constexpr const char* kPlayerClass = "org/libsdl/app/SDLActivity";
#endif
};

}  // namespace Zorbel
