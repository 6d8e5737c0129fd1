#pragma once

namespace tw {
class AudioClip;
}

enum class EPlayStatus { Playing };

// Process-wide flags shared by the play field and the screens.
class GameStatics {
public:
    // Raised while a death sequence or a dialog animation runs; every button
    // handler ignores taps while it is set.
    static inline bool IsAnimating = false;
    static inline int CURRENT_TAB = 0;
    static inline bool IsPlaySong = true;
    static inline bool PlayFirst = true;
    static inline bool IsPause = false;
    static inline tw::AudioClip* MusicSelect = nullptr;
    static inline EPlayStatus playStatus = EPlayStatus::Playing;

    // Every flag back to its value at process start.
    static void Reset() {
        IsAnimating = false;
        CURRENT_TAB = 0;
        IsPlaySong = true;
        PlayFirst = true;
        IsPause = false;
        MusicSelect = nullptr;
        playStatus = EPlayStatus::Playing;
    }
};
