/*
 * Keeps a scaled and an unscaled clock that BeginFrame advances together, while SetInFixedStep
 * switches which step deltaTime reports.
 */
#include "platform/Time.h"

#include <algorithm>

namespace tw {

float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
int Time::targetFrameRate = -1;
float Time::sDeltaTime = 0;
float Time::sUnscaledDeltaTime = 0;
double Time::sTime = 0;
double Time::sUnscaledTime = 0;
double Time::sFixedTime = 0;
std::uint64_t Time::sFrameCount = 0;
bool Time::sInFixedStep = false;

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    sUnscaledDeltaTime = unscaledDelta;
    // Only the scaled step is capped: 0.5 s at timeScale 2 adds about 0.667 s to sTime (1/3 times
    // 2) but 0.5 s to sUnscaledTime. A negative timeScale counts as 0.
    sDeltaTime = std::min(unscaledDelta, maximumDeltaTime) * std::max(0.0f, timeScale);
    sUnscaledTime += unscaledDelta;
    sTime += sDeltaTime;
    ++sFrameCount;
}

void Time::SetInFixedStep(bool inFixed, double fixedTime) {
    sInFixedStep = inFixed;
    sFixedTime = fixedTime;
}

void Time::Reset() {
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    targetFrameRate = -1;
    sDeltaTime = sUnscaledDeltaTime = 0;
    sTime = sUnscaledTime = sFixedTime = 0;
    sFrameCount = 0;
    sInFixedStep = false;
}

}  // namespace tw
