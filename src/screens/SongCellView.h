#pragma once
#include <functional>

#include "screens/SongBarLook.h"

// One row of the home screen's song list. A tap on the row makes the song's offer (its
// gem price, or a video after asking) and starts it in Music mode; the preview button
// plays the song in the background, fetching it first when it must; the heart makes it
// a favourite.
class SongCellView : public SongBarLook {
public:
    // Told when this row's preview starts (the list marks the selected song).
    std::function<void(SongCellView*)> selected;

    // Pays for the song if it must be (video or gems) and starts it in Music mode.
    void OnSelectSong();
    // Starts or stops the song's preview (fetching it first when it must).
    void OnPlayMusic();
    // Makes the song a favourite or no longer one.
    void OnLike();
    // Asks, then deletes the player's song of this row.
    void OnDelete();
    // Toggles the preview of this row's song.
    void ToggleMusic();
    // A preview's download has finished: the song becomes the selected song and plays,
    // shown so on the list's row that shows it.
    static void CheckMusicAfterDownload(int songLevel);

private:
    // The song list's row in sight that shows `songLevel`, or null.
    static SongCellView* ListRowOf(int songLevel);
    void ShowPlaying();
    // The song's audio did not load: the row goes back to idle.
    void PreviewFailed();
};
