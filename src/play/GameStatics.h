#pragma once
#include "foundation/GameSession.h"

namespace tw {
class AudioClip;
}

// The flags the play field and the screens share, one set per game session.
struct GameStatics {
    // Raised while a death sequence or a dialog animation runs; every button
    // handler ignores taps while it is set.
    bool isAnimating = false;
    int currentTab = 0;
    bool isPlaySong = true;
    bool playFirst = true;
    bool isPause = false;
    tw::AudioClip* musicSelect = nullptr;

    // The current session's flags.
    static GameStatics& Current() { return GameSession::Current().Part<GameStatics>(); }
};
