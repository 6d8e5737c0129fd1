#pragma once
#include "foundation/GameSession.h"

namespace tw {
class AudioClip;
}

// The flags the play field and the screens share, one set per game session.
struct GameStatics {
    // Raised while a death sequence or a dialog animation runs; every button
    // handler ignores taps while it is set.
    bool IsAnimating = false;
    int CURRENT_TAB = 0;
    bool IsPlaySong = true;
    bool PlayFirst = true;
    bool IsPause = false;
    tw::AudioClip* MusicSelect = nullptr;

    // The current session's flags.
    static GameStatics& Current() { return GameSession::Current().Part<GameStatics>(); }
};
