#pragma once
#include <functional>
#include <vector>

#include "config/LevelModels.h"

// Where a song's audio comes from for the screens: built in, or fetched on demand
// while its level is listed in GameStatics::ListDownloading.
class SongFetch {
public:
    // The song is built in or already downloaded. The answer is kept per level (the
    // list asks for it at every row it binds) until Forget, and a download started
    // here that completes turns it to yes.
    static bool HasAudio(const MusicModel& song);
    // Asks the files again at the next HasAudio (a screen that starts calls it).
    static void Forget();
    // Asks for the song's file. While it runs the level is in ListDownloading, and it
    // is always taken out at the end; `onEnd` runs first at either end, `onComplete`
    // after it when the file is here. With `withPopup` the download dialog opens, and a
    // failure closes it. False (nothing started, nothing runs) when the download was
    // refused: already running, already here, or no network.
    static bool Start(const MusicModel& song, bool withPopup, std::function<void()> onComplete,
                      std::function<void()> onEnd = {});

private:
    enum class Known : signed char { Unknown, No, Yes };
    static void _Remember(int level, bool has);
    static inline std::vector<Known> _known;
};
