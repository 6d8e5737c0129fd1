/*
 * Reads and writes the two beat play preferences, and keeps the latency within its limits both
 * when it is read and when it is stepped.
 */
#include "play/BeatPlaySettings.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

bool BeatPlaySettings::On() { return DataHelper::GetBool(PrefKeys::BeatPlay, PrefKeys::BeatPlayDefault); }

void BeatPlaySettings::SetOn(bool on) { DataHelper::SetBool(PrefKeys::BeatPlay, on); }

int BeatPlaySettings::LatencyMs() {
    const int measured = static_cast<int>(tw::AudioOutput::BufferSeconds() * 1000.0 + 0.5);
    return std::clamp(DataHelper::GetInt(PrefKeys::AudioLatencyMs, measured), kMinLatencyMs, kMaxLatencyMs);
}

int BeatPlaySettings::StepLatency(int steps) {
    // Whole-number division drops to the grid before stepping: 47 ms becomes 40, so one step up
    // stores 50.
    const int onGrid = LatencyMs() / kLatencyStepMs * kLatencyStepMs;
    const int value = std::clamp(onGrid + steps * kLatencyStepMs, kMinLatencyMs, kMaxLatencyMs);
    DataHelper::SetInt(PrefKeys::AudioLatencyMs, value);
    return value;
}
