/*
 * Holds the storage of the game clocks; Reset repeats the initial values below, so the two must be
 * changed together.
 */
#include "engine/core/time.h"

namespace engine {

float Time::delta_ = 0;
float Time::unscaledDelta_ = 0;
float Time::fixedDelta_ = 0.02f;
float Time::timeScale_ = 1;
double Time::time_ = 0;
double Time::unscaledTime_ = 0;
unsigned long long Time::frameCount_ = 0;
bool Time::inFixed_ = false;

void Time::Reset()
{
    delta_ = unscaledDelta_ = 0;
    fixedDelta_ = 0.02f;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixed_ = false;
}

}  // namespace engine
