/*
 * Runs the two taps of the promoted song's bar. The preview tap flips `isPlay`, which belongs to
 * this bar alone; the play tap gets a payment from SongOffer, makes sure the audio is here, pays,
 * and then has the result dialog retry with this song selected. Callbacks hold a Ref to the bar,
 * since the dialog can be gone when a video or download ends.
 */
#include "screens/SongResultBar.h"

#include "config/DataManager.h"
#include "platform/audio/SoundManager.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/PopupDownload.h"
#include "screens/PopupResultMusic.h"
#include "screens/PopupResultNormal.h"
#include "screens/UiSpin.h"

void SongResultBar::SetData(SongInfo* info, int index) {
    isPlay = false;
    SongBarLook::SetData(info, index);
}

void SongResultBar::OnResult() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    SongOffer::Make(*_song, false, [self = tw::Ref<SongResultBar>(this)](SongOffer::Payment payment) {
        if (self) self->NewSongResult(std::move(payment));
    });
}

void SongResultBar::OnResultPlay() {
    if (GameStatics::Current().isAnimating || !_song) return;
    Sounds::PlayButtonClick();
    if (!CheckAudio()) {
        Download(false, [self = tw::Ref<SongResultBar>(this)] {
            if (self) self->StartResultPreview();
        });
        return;
    }
    if (isPlay)
        StopResultPreview();
    else
        StartResultPreview();
}

void SongResultBar::StartResultPreview() {
    // Unlike a list row's preview, this one does not write `musicLevel`: listening does not select
    // the song.
    isPlay = true;
    GameStatics::Current().isPlaySong = true;
    if (GameManager* manager = GameManager::Instance()) manager->PlayLevelMusic(level, true);
    UiSpin::Start(disk.Get(), kDiskSecondsPerTurn);
    PaintPlaying(true);
}

void SongResultBar::StopResultPreview() {
    isPlay = false;
    GameStatics::Current().isPlaySong = false;
    tw::SoundManager::StopMusic();
    UiSpin::Stop(disk.Get(), false);
    PaintPlaying(false);
}

// A song fetched first is not played here: the result dialog's retry starts it once,
// in the level, after the download dialog has closed.
void SongResultBar::NewSongResult(SongOffer::Payment payment) {
    if (CheckAudio()) {
        PlayFromResult(payment);
        return;
    }
    const int songLevel = level;
    Download(true, [self = tw::Ref<SongResultBar>(this), songLevel, payment = std::move(payment)] {
        // Paid only now that the file is here, so a failed download costs nothing. An empty
        // payment means the song was already unlocked.
        if (payment && !payment()) {
            PopupDownload::Fail();
            return;
        }
        PopupDownload::Done([self, songLevel] {
            // The payment has been made above, so null is passed to keep it from running twice.
            // The level check covers a bar bound to another song while the dialog was closing.
            if (self && self->level == songLevel) self->PlayFromResult(nullptr);
        });
    });
}

void SongResultBar::PlayFromResult(const SongOffer::Payment& payment) {
    // Comes before any change of state: when the payment fails, the selection, the music and the
    // dialog stay as they are.
    if (payment && !payment()) return;
    if (Data().musicLevel != level) {
        Data().musicLevel = level;
        tw::SoundManager::StopMusic();
    }
    // Both references are tested because the bar serves either dialog.
    if (PopupResultMusic* result = popup.Get()) result->OnRetry();
    if (PopupResultNormal* result = popup2.Get()) {
        result->OnRetry();
        GameStatics::Current().playFirst = true;
    }
}
