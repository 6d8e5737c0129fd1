#pragma once

namespace tw {
class Transform;
}

// The endless turns and pulses of the song widgets: disks and download spinners
// turn about the axis facing the viewer, price icons breathe.
class UiSpin {
public:
    // Cancels the transform's tweens, turns it upright and spins it clockwise, a full
    // turn every `secondsPerTurn`, forever.
    static void Start(tw::Transform* t, float secondsPerTurn);
    // Cancels the spin; with `reset` the transform is turned upright again.
    static void Stop(tw::Transform* t, bool reset);
    // Scales between 1 and `to` and back, `secondsEachWay` per direction, forever.
    static void Pulse(tw::Transform* t, float to, float secondsEachWay);
    // Cancels the pulse and restores scale 1.
    static void StopPulse(tw::Transform* t);
};
