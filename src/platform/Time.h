#pragma once
#include <cstdint>

namespace tw {

// The game clock. The frame loop advances it; in simulation by a fixed step,
// never by the wall clock. Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static float deltaTime() { return sInFixedStep ? fixedDeltaTime : sDeltaTime; }
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float time() { return static_cast<float>(sTime); }
    static double timeAsDouble() { return sTime; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
    static double unscaledTimeAsDouble() { return sUnscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(sUnscaledTime); }
    static std::uint64_t frameCount() { return sFrameCount; }
    static bool inFixedTimeStep() { return sInFixedStep; }

    static float timeScale;
    static float fixedDeltaTime;    // 0.02 s
    static float maximumDeltaTime;  // longest scaled frame step, 1/3 s
    static int targetFrameRate;     // -1 = as fast as the display allows

    // Used by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed, double fixedTime);
    static void Reset();

private:
    static float sDeltaTime;
    static float sUnscaledDeltaTime;
    static double sTime;
    static double sUnscaledTime;
    static double sFixedTime;
    static std::uint64_t sFrameCount;
    static bool sInFixedStep;
    friend class Engine;
};

}  // namespace tw
