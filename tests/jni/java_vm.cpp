/*
 * Starts a Java VM inside the test process and gives the tests plain C++ calls to steer the Java
 * host class and read back what it recorded. The first call to any of the public functions creates
 * the VM, looks up the host class and registers the native method; later calls reuse the same
 * result. The environment pointer belongs to the thread that made that first call, so these
 * functions have to be called from that thread. A start-up failure ends the process, whereas an
 * exception in a later helper call only fails the running test.
 */
#include "java_vm.h"

#include <cstdlib>
#include <gtest/gtest.h>

extern "C" JNIEXPORT void JNICALL Java_com_mirelo_kelvo_app_MireloBridge_SendMessageToGame(
    JNIEnv* env, jclass, jstring objectName, jstring method, jstring message);

namespace jnitest {
namespace {

struct Vm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
};

Vm Start()
{
    Vm out;
    // The options keep bare pointers into this string, so it has to live until JNI_CreateJavaVM
    // returns.
    std::string classPath = std::string("-Djava.class.path=") + ZORBEL_JNI_TEST_CLASSES;
    // -Xcheck:jni makes the VM check every JNI call the game makes.
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // With JNI_FALSE the VM refuses to start on an option it does not know, instead of silently
    // running without it.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&out.vm, reinterpret_cast<void**>(&out.env), &args) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        std::abort();
    }
    jclass local = out.env->FindClass("com/mirelo/kelvo/app/MireloBridge");
    if (!local) {
        out.env->ExceptionDescribe();
        ADD_FAILURE() << "the stand-in host class is not on the class path " << ZORBEL_JNI_TEST_CLASSES;
        std::abort();
    }
    // A local reference is valid only on its own thread, while a global one works on every thread
    // and keeps the class loaded. It is never released, as the VM lasts as long as the process.
    out.host = static_cast<jclass>(out.env->NewGlobalRef(local));
    out.env->DeleteLocalRef(local);
    // On the phone the VM finds the native method by its exported name in the
    // game's library; an embedding process registers it by hand, which also
    // checks that its C signature matches the Java declaration.
    JNINativeMethod native{const_cast<char*>("SendMessageToGame"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&Java_com_mirelo_kelvo_app_MireloBridge_SendMessageToGame)};
    if (out.env->RegisterNatives(out.host, &native, 1) != JNI_OK) {
        out.env->ExceptionDescribe();
        ADD_FAILURE() << "SendMessageToGame could not be registered";
        std::abort();
    }
    return out;
}

// The helpers' own calls must not fail; a Java exception here is a broken test set-up.
void ExpectNoException(JNIEnv* env, const char* what)
{
    // The exception has to be cleared before the helpers go on, because most JNI calls are not
    // allowed while one is pending.
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

Vm& Get()
{
    static Vm vm = Start();
    return vm;
}

}  // namespace

JNIEnv* Env() { return Get().env; }

jclass HostClass() { return Get().host; }

void ConfigureHost(const char* answer, bool ownThread, bool failNext)
{
    JNIEnv* env = Env();
    jmethodID configure = env->GetStaticMethodID(HostClass(), "Configure", "(Ljava/lang/String;ZZ)V");
    jstring janswer = answer ? env->NewStringUTF(answer) : nullptr;
    env->CallStaticVoidMethod(
        HostClass(), configure, janswer, ownThread ? JNI_TRUE : JNI_FALSE, failNext ? JNI_TRUE : JNI_FALSE);
    ExpectNoException(env, "MireloBridge.Configure");
    if (janswer) env->DeleteLocalRef(janswer);
}

std::vector<std::string> TakeHostCalls()
{
    JNIEnv* env = Env();
    jmethodID take = env->GetStaticMethodID(HostClass(), "TakeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(HostClass(), take));
    ExpectNoException(env, "MireloBridge.TakeCalls");
    std::vector<std::string> out;
    // A null array, as after an exception, counts as zero calls and gives an empty list.
    const jsize count = calls ? env->GetArrayLength(calls) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto line = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* chars = env->GetStringUTFChars(line, nullptr);
        // The text is copied here because chars is valid only until it is released on the next
        // line.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(line, chars);
        // This thread does not return to Java between calls, so local references are not freed on
        // their own and would pile up, one for each line read.
        env->DeleteLocalRef(line);
    }
    if (calls) env->DeleteLocalRef(calls);
    return out;
}

}  // namespace jnitest
