#pragma once
// The Android host: each request is one call of the host class's static Java
// method OnMsgByKelvo(int sequence, String method, String[] args).
// The host answers through the native method MireloBridge.SendMessageToGame
// (object name, operation, text), which posts to the game's message delivery.
// Built for Android, and with ZORBEL_JNI against a desktop JDK for its tests.
#if defined(__ANDROID__) || defined(ZORBEL_JNI)
#include <functional>
#include <jni.h>

#include "bridge/mirelo_plat_base.h"

namespace Mirelo {

class MireloPlatAndroid : public MireloPlatBase {
public:
    // The host class, in Java's dotted form.
    static constexpr const char* kHostClass = "com.mirelo.kelvo.app.MireloBridge";

    // The Java environment of the calling (main) thread; the platform layer
    // sets it (it owns the Java VM and the activity). Unset: the host is unreachable.
    static std::function<JNIEnv*()> currentEnv;
    // Resolves an app class by its dotted name. Threads the VM attached on their
    // own see only the system classes, so the platform layer may hand us the
    // activity's class loader here; unset, FindClass is used.
    static std::function<jclass(JNIEnv*, const char* dottedName)> findClass;

    // Resolves the host class and its method; a failure is logged and the host
    // calls are then dropped.
    MireloPlatAndroid();
    ~MireloPlatAndroid() override;
    MireloPlatAndroid(const MireloPlatAndroid&) = delete;
    MireloPlatAndroid& operator=(const MireloPlatAndroid&) = delete;

    // The host class (a global reference), or null when it could not be found.
    jclass bridge() const { return bridge_; }

protected:
    void SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args) override;

private:
    jclass bridge_ = nullptr;
    jmethodID onMsgByKelvo_ = nullptr;
};

}  // namespace Mirelo

#endif  // __ANDROID__ || ZORBEL_JNI
