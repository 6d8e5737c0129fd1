#pragma once

namespace tw {

// SIGTERM and SIGINT as a request to stop the game. The handler only notes the signal;
// the frame loop ends the run after the frame under way, through the usual quit steps.
// A second signal of either kind ends the process at once, as if no handler were there.
class StopSignals {
public:
    // Takes both signals (before the windowing library could claim them).
    static void Install();
    // The signal that asked the game to stop, or 0.
    static int Received();
    // The name of the signal Received() gives ("SIGTERM", "SIGINT"), or "".
    static const char* ReceivedName();
};

}  // namespace tw
