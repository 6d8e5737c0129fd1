/*
 * Records the first stop signal in a flag that the rest of the program polls, and gives a second
 * one its default action.
 */
#include "platform/StopSignals.h"

#include <csignal>

namespace tw {

namespace {
volatile std::sig_atomic_t gReceived = 0;

void Note(int signal) {
    if (gReceived != 0) {
        // The raised signal is blocked while its own handler runs, so it takes effect on return.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gReceived = signal;
}
}  // namespace

void StopSignals::Install() {
    struct sigaction action = {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() { return gReceived; }

const char* StopSignals::ReceivedName() {
    switch (gReceived) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "";
    }
}

}  // namespace tw
