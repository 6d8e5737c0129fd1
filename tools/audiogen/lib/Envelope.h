#pragma once

namespace audiogen {

// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct AdsrShape {
    double attack;
    double decay;
    double sustain;
    double release;
};

// The level of a held note over time: rises, settles to the sustain level while the gate is open, then
// releases to exactly zero.
class AdsrEnvelope {
public:
    AdsrEnvelope(const AdsrShape& shape, double gateSeconds);

    double Length() const { return _gate + _shape.release; }
    float At(double seconds) const;

private:
    double HeldLevel(double seconds) const;

    AdsrShape _shape;
    double _gate;
    double _releaseStart;
};

// A struck sound: a short linear attack, then an exponential decay shaped to reach zero at the given length.
class PercussiveEnvelope {
public:
    PercussiveEnvelope(double attack, double decayTime, double length);

    double Length() const { return _length; }
    float At(double seconds) const;

private:
    double _attack;
    double _decayTime;
    double _length;
};

}  // namespace audiogen
