#pragma once

namespace audiogen {

enum class Waveform { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator at the project sample rate; saw and square are band-limited (PolyBLEP).
// At phase 0 sine, triangle and saw are at zero and rising, so a note started at phase 0 starts silent.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, double startPhase = 0.0);

    // Returns the current value in [-1, 1] and advances by one sample at the given frequency.
    float Next(double frequency);

private:
    Waveform _waveform;
    double _phase;
};

}  // namespace audiogen
