/*
 * Answers whether a song's audio is at hand and fetches it when it is not. HasAudio keeps its
 * answers in _known, and Start updates that cache when a download completes. Start also keeps
 * GameStatics::ListDownloading in step, so screens can show what is running.
 */
#include "screens/SongFetch.h"

#include <algorithm>

#include "content/Downloads.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "screens/PopupDownload.h"

bool SongFetch::HasAudio(const MusicModel& song) {
    const auto level = static_cast<std::size_t>(song.Level);
    // Levels of 0 or below are not cached, so they are looked up at each call.
    if (song.Level > 0 && level < _known.size() && _known[level] != Known::Unknown) return _known[level] == Known::Yes;
    Downloads::Ensure();
    const bool has = GameManager::BuiltInClip(song) || Downloads::IsSongDownloaded(song.File_Name);
    _Remember(song.Level, has);
    return has;
}

void SongFetch::Forget() { std::fill(_known.begin(), _known.end(), Known::Unknown); }

void SongFetch::_Remember(int level, bool has) {
    if (level <= 0) return;
    const auto index = static_cast<std::size_t>(level);
    // The level itself is the index: storing level 7 in an empty cache makes 8 entries, the others
    // Unknown.
    if (index >= _known.size()) _known.resize(index + 1, Known::Unknown);
    _known[index] = has ? Known::Yes : Known::No;
}

bool SongFetch::Start(const MusicModel& song, bool withPopup, std::function<void()> onComplete,
                      std::function<void()> onEnd) {
    const int level = song.Level;
    // The list and the cache are updated before the callbacks run, because these may repaint a
    // row, which asks HasAudio and ListDownloading again and must see the finished state.
    auto done = [level, onEnd, onComplete = std::move(onComplete)] {
        std::erase(GameStatics::ListDownloading, level);
        _Remember(level, true);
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
    // Searched first, so a level is not listed twice.
    if (std::find(GameStatics::ListDownloading.begin(), GameStatics::ListDownloading.end(), level) ==
        GameStatics::ListDownloading.end())
        GameStatics::ListDownloading.push_back(level);
    if (withPopup) PopupDownload::Show();
    return true;
}
