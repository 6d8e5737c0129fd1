#pragma once
#include "platform/Object.h"
#include "screens/SongBarLook.h"
#include "screens/SongOffer.h"

class PopupResultMusic;
class PopupResultNormal;

// The promoted song's bar of the two result dialogs: a tap unlocks the song (by video
// or gems) and plays it from the result dialog; its preview button plays it there.
class SongResultBar : public SongBarLook {
public:
    // The result dialog holding this bar.
    tw::Ref<PopupResultMusic> popup;
    tw::Ref<PopupResultNormal> popup2;
    bool isPlay = false;  // the bar's own preview is playing

    // Binds the bar to `info` (a song of the song list); its preview is not playing.
    void SetData(SongInfo* info, int index);

    // Unlocks the song (by video or gems) and plays it from the result dialog.
    void OnResult();
    // Starts or stops the song's preview.
    void OnResultPlay();

private:
    void StartResultPreview();
    void StopResultPreview();
    // Pays and plays the song when its audio is here, else fetches it first.
    void NewSongResult(SongOffer::Payment payment);
    void PlayFromResult(const SongOffer::Payment& payment);
};
