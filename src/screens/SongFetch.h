#pragma once
#include <functional>

#include "config/LevelModels.h"

// A song's audio for the screens: whether it is here (built in or downloaded), and
// fetching it on demand. The song catalogue of the downloads manager knows each song's
// state; the screens draw from it.
class SongFetch {
public:
    // The song is built in or already downloaded.
    static bool HasAudio(const MusicModel& song);
    // The song is being fetched.
    static bool IsDownloading(const MusicModel& song);
    // Asks for the song's file; `onComplete` once it is here. With `withPopup` the
    // download dialog opens for it (a failure closes it). False (nothing started, nothing
    // runs) when the download was refused: already running, already here, or no network.
    static bool Start(const MusicModel& song, bool withPopup, std::function<void()> onComplete);
};
