#pragma once

namespace audiogen {

// A topology-preserving state-variable filter giving low-, band- and high-pass outputs of one input.
class StateVariableFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    StateVariableFilter(double cutoffHz, double q);

    // The cutoff is kept inside the audible band below Nyquist; q = 0.707 has no resonant peak.
    void SetCutoff(double cutoffHz, double q);
    Output Process(float input);

private:
    double _k = 0.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

}  // namespace audiogen
