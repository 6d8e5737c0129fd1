/*
 * Looks songs up in the download manager's catalogue by file name and asks that manager to fetch
 * them.
 */
#include "screens/SongFetch.h"

#include "content/Downloads.h"
#include "screens/PopupDownload.h"

bool SongFetch::HasAudio(const MusicModel& song) { return Downloads::Ensure().Songs().HasAudio(song.fileName); }

bool SongFetch::IsDownloading(const MusicModel& song) {
    return Downloads::Ensure().Songs().IsDownloading(song.fileName);
}

bool SongFetch::Start(const MusicModel& song, bool withPopup, std::function<void()> onComplete) {
    if (Downloads::Ensure().Download(DownloadType::Song, song.fileName, std::move(onComplete), {}) !=
        Downloads::kStarted)
        return false;
    // Opened only after the download was accepted, so a refusal leaves no dialog that somebody has
    // to close.
    if (withPopup) PopupDownload::Show(song.fileName);
    return true;
}
