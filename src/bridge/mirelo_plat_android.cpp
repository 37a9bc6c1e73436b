#if defined(__ANDROID__) || defined(ZORBEL_JNI)
#include "bridge/mirelo_plat_android.h"

#include <string>

#include "bridge/native_messages.h"
#include "engine/core/log.h"

namespace Mirelo {

std::function<JNIEnv*()> MireloPlatAndroid::currentEnv;
std::function<jclass(JNIEnv*, const char*)> MireloPlatAndroid::findClass;

namespace {

// A pending Java exception is written to the log and cleared, so the next JNI
// call on this thread is legal again.
bool ClearJavaException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::Log::Error(std::string("Host bridge: Java exception in ") + what);
    return true;
}

jclass FindHostClass(JNIEnv* env, const char* dotted)
{
    if (MireloPlatAndroid::findClass) return MireloPlatAndroid::findClass(env, dotted);
    std::string slashed(dotted);
    for (char& c : slashed)
        if (c == '.') c = '/';
    return env->FindClass(slashed.c_str());
}

// Java strings come in modified UTF-8, the same bytes as UTF-8 for the texts the host sends.
std::string ToString(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

MireloPlatAndroid::MireloPlatAndroid()
{
    JNIEnv* env = currentEnv ? currentEnv() : nullptr;
    if (!env) {
        engine::Log::Error("Host bridge: no Java environment; host calls are dropped");
        return;
    }
    jclass local = FindHostClass(env, kHostClass);
    if (ClearJavaException(env, "finding the host class") || !local) {
        engine::Log::Error(std::string("Host bridge: class not found: ") + kHostClass);
        return;
    }
    bridge_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    onMsgByKelvo_ = env->GetStaticMethodID(bridge_, "OnMsgByKelvo", "(ILjava/lang/String;[Ljava/lang/String;)V");
    if (ClearJavaException(env, "finding OnMsgByKelvo") || !onMsgByKelvo_) {
        engine::Log::Error("Host bridge: the host class has no OnMsgByKelvo(int, String, String[])");
        onMsgByKelvo_ = nullptr;
    }
}

MireloPlatAndroid::~MireloPlatAndroid()
{
    if (!bridge_) return;
    if (JNIEnv* env = currentEnv ? currentEnv() : nullptr) env->DeleteGlobalRef(bridge_);
}

void MireloPlatAndroid::SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args)
{
    JNIEnv* env = currentEnv ? currentEnv() : nullptr;
    if (!env || !bridge_ || !onMsgByKelvo_) {
        engine::Log::Warning("Host bridge: host unreachable; dropped " + method);
        return;
    }
    // Local references of this call are freed together when the frame is popped.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
        ClearJavaException(env, "reserving local references");
        return;
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jstring jmethod = env->NewStringUTF(method.c_str());
    jobjectArray jargs
        = stringClass ? env->NewObjectArray(static_cast<jsize>(args.size()), stringClass, nullptr) : nullptr;
    if (!ClearJavaException(env, "building the call") && jmethod && jargs) {
        for (size_t i = 0; i < args.size(); ++i) {
            jstring arg = env->NewStringUTF(args[i].c_str());
            env->SetObjectArrayElement(jargs, static_cast<jsize>(i), arg);
            env->DeleteLocalRef(arg);
        }
        if (!ClearJavaException(env, "building the arguments")) {
            env->CallStaticVoidMethod(bridge_, onMsgByKelvo_, static_cast<jint>(sequence), jmethod, jargs);
            ClearJavaException(env, "OnMsgByKelvo");
        }
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace Mirelo

// The host's way back into the game: static native void SendMessageToGame(String
// objectName, String method, String message) on the host class. Any Java thread
// may call it; the message is delivered on the game's main thread in a frame.
extern "C" JNIEXPORT void JNICALL Java_com_mirelo_kelvo_app_MireloBridge_SendMessageToGame(
    JNIEnv* env, jclass, jstring objectName, jstring method, jstring message)
{
    Mirelo::NativeMessages::Send(
        Mirelo::ToString(env, objectName), Mirelo::ToString(env, method), Mirelo::ToString(env, message));
}

#endif  // __ANDROID__ || ZORBEL_JNI
