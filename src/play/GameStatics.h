#pragma once
#include <cstdint>
#include <vector>

namespace tw {
class AudioClip;
}

// Whether a level is being played.
enum class EPlayStatus : std::int32_t { Playing = 0 };

// Process-wide flags shared by the play field and the screens.
class GameStatics {
public:
    // The tap lock: set while a dialog animation or a timed sequence runs; every
    // button handler returns at once while it is set.
    static bool IsAnimating;
    // The song list's last tab.
    static int CURRENT_TAB;
    // Song previews may play in lists.
    static bool IsPlaySong;
    // The next Arcade set-up starts a random background track.
    static bool PlayFirst;
    // Mirrors the play controller's pause.
    static bool IsPause;
    // The clip now playing.
    static tw::AudioClip* MusicSelect;
    // Song levels being downloaded.
    static std::vector<int> ListDownloading;
    static EPlayStatus playStatus;
};
