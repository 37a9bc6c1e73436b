/*
 * Sends vibration pulses to the Android vibrator service, or keeps them in a record in builds
 * without JNI. On the Android side, Vibrate asks currentEnv for the Java environment and Device
 * for the cached service handles, and drops the pulse if either is lacking. In the other builds,
 * Vibrate writes to the one record that the Recorded functions read and clear.
 */
#include "game/ball/vibration.h"

#include "engine/core/log.h"

namespace Zorbel {
namespace {

struct Record {
    std::vector<int64_t> lengths;
    int count = 0;
};

Record& TheRecord()
{
    // Created on first use, so it is ready even for a call made during static initialisation.
    static Record record;
    return record;
}

}  // namespace

const std::vector<int64_t>& Vibration::Recorded() { return TheRecord().lengths; }
int Vibration::RecordedCount() { return TheRecord().count; }
void Vibration::ClearRecorded()
{
    TheRecord().lengths.clear();
    TheRecord().count = 0;
}

#if defined(__ANDROID__) || defined(ZORBEL_JNI) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
bool Vibration::IsOnMobile() { return true; }
#else
bool Vibration::IsOnMobile() { return false; }
#endif

#if defined(__ANDROID__) || defined(ZORBEL_JNI)

std::function<JNIEnv*()> Vibration::currentEnv;

namespace {

// The vibrator service, looked up once; a failure is logged once and pulses are dropped.
struct AndroidVibrator {
    jobject currentActivity = nullptr;
    jobject vibrator = nullptr;
    jobject context = nullptr;
    jmethodID vibrate = nullptr;
    bool tried = false;
};

AndroidVibrator& Device(JNIEnv* env)
{
    static AndroidVibrator device;
    // A null environment returns before the attempt is marked, so a later call with a real one can
    // still do the lookup.
    if (device.tried || !env) return device;
    // Marked before the work starts, so a failed lookup is not repeated on every pulse.
    device.tried = true;
    jclass player = env->FindClass(Vibration::kPlayerClass);
    if (!player) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        engine::Log::Error("Vibration: no player activity class");
        return device;
    }
    jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
    jobject activity = field ? env->GetStaticObjectField(player, field) : nullptr;
    if (!activity) {
        env->ExceptionClear();
        engine::Log::Error("Vibration: no current activity");
        return device;
    }
    // Local references end when control returns to Java, so whatever the static struct keeps must
    // be a global reference.
    device.currentActivity = env->NewGlobalRef(activity);
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getService
        = env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring name = env->NewStringUTF("vibrator");
    jobject vibrator = getService ? env->CallObjectMethod(activity, getService, name) : nullptr;
    env->DeleteLocalRef(name);
    jmethodID getContext = env->GetMethodID(activityClass, "getApplicationContext", "()Landroid/content/Context;");
    jobject context = getContext ? env->CallObjectMethod(activity, getContext) : nullptr;
    if (context) device.context = env->NewGlobalRef(context);
    if (vibrator) {
        device.vibrator = env->NewGlobalRef(vibrator);
        device.vibrate = env->GetMethodID(env->GetObjectClass(vibrator), "vibrate", "(J)V");
    }
    if (env->ExceptionCheck() || !device.vibrate) {
        env->ExceptionClear();
        engine::Log::Error("Vibration: the vibrator service is not reachable");
    }
    return device;
}

}  // namespace

void Vibration::Vibrate(int64_t milliseconds)
{
    if (!IsOnMobile()) return;
    JNIEnv* env = currentEnv ? currentEnv() : nullptr;
    AndroidVibrator& device = Device(env);
    if (!env || !device.vibrator || !device.vibrate) return;
    env->CallVoidMethod(device.vibrator, device.vibrate, static_cast<jlong>(milliseconds));
    // An exception from the service costs only this pulse; left pending, it would upset the next
    // JNI call.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

#else

void Vibration::Vibrate(int64_t milliseconds)
{
    Record& record = TheRecord();
    // Room for the whole record is made once, so a pulse never allocates in play.
    if (record.lengths.capacity() < kRecordCapacity) record.lengths.reserve(kRecordCapacity);
    // After 1025 pulses the list holds the first 1024 while the count says 1025.
    if (record.lengths.size() < kRecordCapacity) record.lengths.push_back(milliseconds);
    ++record.count;
}

#endif

}  // namespace Zorbel
