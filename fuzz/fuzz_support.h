#pragma once
// What the fuzz targets share: a quiet log, a clean engine and the input as text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace fuzzsupport {

// Bad input is meant to be logged; millions of lines on stderr would only slow the run.
inline void QuietLog() { engine::Log::SetStderrEnabled(false); }

// An empty scene with fresh clocks and routines, as a new run of the game starts.
inline void ResetEngine()
{
    engine::Scene::Current().Clear();
    engine::Resources::Reset();
    engine::RoutineScheduler::Get().Reset();
    engine::FrameLoop::Main().Reset();
    engine::Time::Reset();
}

inline void Frames(int n)
{
    for (int i = 0; i < n; ++i) engine::FrameLoop::Main().RunFrame(1.0f / 60.0f);
}

inline std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property of the game broken by this input: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzzsupport
