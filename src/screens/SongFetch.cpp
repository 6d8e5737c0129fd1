#include "screens/SongFetch.h"

#include <algorithm>

#include "content/Downloads.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "screens/PopupDownload.h"

bool SongFetch::HasAudio(const MusicModel& song) {
    if (GameManager::BuiltInClip(song)) return true;
    Downloads::Ensure();
    return Downloads::IsSongDownloaded(song.File_Name);
}

bool SongFetch::Start(const MusicModel& song, bool withPopup, std::function<void()> onComplete,
                      std::function<void()> onEnd) {
    const int level = song.Level;
    auto done = [level, onEnd, onComplete = std::move(onComplete)] {
        std::erase(GameStatics::ListDownloading, level);
        if (onEnd) onEnd();
        if (onComplete) onComplete();
    };
    auto fail = [level, onEnd, withPopup] {
        std::erase(GameStatics::ListDownloading, level);
        if (onEnd) onEnd();
        if (withPopup) PopupDownload::Fail();
    };
    if (Downloads::Ensure().Download(DownloadType::Song, song.File_Name, done, fail) != Downloads::kStarted)
        return false;
    if (std::find(GameStatics::ListDownloading.begin(), GameStatics::ListDownloading.end(), level) ==
        GameStatics::ListDownloading.end())
        GameStatics::ListDownloading.push_back(level);
    if (withPopup) PopupDownload::Show();
    return true;
}
