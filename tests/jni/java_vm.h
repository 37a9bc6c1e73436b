#pragma once
// The one Java VM of the test process (a process can create only one), started
// on first use with our stand-in host class on its class path and the game's
// native method registered on it. Its main thread is the test's main thread.
#include <jni.h>
#include <string>
#include <vector>

namespace jnitest {

JNIEnv* Env();

// The stand-in host class (a global reference).
jclass HostClass();

// Tells the stand-in how to answer: answer is the "IsOk" text (null: no
// answer), from a thread of its own or not, and whether its next call throws.
void ConfigureHost(const char* answer, bool ownThread, bool failNext);

// The calls the stand-in recorded since the last take: "sequence method arg|arg".
std::vector<std::string> TakeHostCalls();

}  // namespace jnitest
