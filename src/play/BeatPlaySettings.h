#pragma once

// The player's beat play settings, kept in the preference store: whether the ball lands
// on the beat in Music levels, and how late the music is heard (the device's audio
// latency), which the settings dialog steps by kLatencyStepMs within its range.
class BeatPlaySettings {
public:
    static constexpr int kMinLatencyMs = 0;
    static constexpr int kMaxLatencyMs = 400;
    static constexpr int kLatencyStepMs = 10;

    static bool On();
    static void SetOn(bool on);
    // The player's setting; until one is set, the delay the audio device reports.
    static int LatencyMs();
    static double LatencySeconds() { return LatencyMs() / 1000.0; }
    // Moves the setting `steps` steps (negative: earlier) onto the step grid, within the
    // range, stores it and gives it.
    static int StepLatency(int steps);
};
