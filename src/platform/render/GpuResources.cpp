/*
 * Keeps one process-wide list of GPU ids waiting to be deleted, for the one context that is
 * current. Release only queues; the ids stay allocated until TakeReleased hands them to a caller
 * that deletes them.
 */
#include "platform/render/GpuResources.h"

namespace tw {
namespace {
struct State {
    std::uint32_t lastSerial = 0;
    std::uint32_t current = 0;
    std::vector<GpuResources::Released> released;
};
// Never destroyed: assets released during static destruction may still call in.
State& S() {
    static State* state = new State;
    return *state;
}
}  // namespace

std::uint32_t GpuResources::OpenContext() {
    State& s = S();
    s.current = ++s.lastSerial;
    s.released.clear();
    return s.current;
}

void GpuResources::CloseContext(std::uint32_t context) {
    State& s = S();
    // A late close of an older context must not end a newer one that has opened since.
    if (s.current != context) return;
    s.current = 0;
    s.released.clear();
}

std::uint32_t GpuResources::CurrentContext() { return S().current; }

void GpuResources::Release(std::uint32_t context, Kind kind, std::uint32_t id) {
    State& s = S();
    if (id != 0 && context != 0 && context == s.current) s.released.push_back({kind, id});
}

void GpuResources::TakeReleased(std::vector<Released>& out) {
    State& s = S();
    out.insert(out.end(), s.released.begin(), s.released.end());
    s.released.clear();
}

}  // namespace tw
