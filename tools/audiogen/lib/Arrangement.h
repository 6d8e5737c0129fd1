#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace audiogen {

enum class Part { Kick, Snare, ClosedHat, OpenHat, Crash, Bass, Pad, Arp, Lead };
inline constexpr std::size_t kPartCount = 9;

// A note on the sixteenth grid of the song; drum parts leave midi at 0.
struct NoteEvent {
    double step;
    double length;
    int midi;
    float velocity;
    float pan;
};

// The composed song: every part's notes plus the length and fades of the finished file.
struct Arrangement {
    std::array<std::vector<NoteEvent>, kPartCount> parts;
    std::size_t frames = 0;
    std::size_t fadeInFrames = 0;
    std::size_t fadeOutFrames = 0;

    std::vector<NoteEvent>& Notes(Part part) { return parts[static_cast<std::size_t>(part)]; }
    const std::vector<NoteEvent>& Notes(Part part) const { return parts[static_cast<std::size_t>(part)]; }
};

}  // namespace audiogen
