#pragma once
#include <functional>

#include "config/LevelModels.h"

// What playing a song costs and how it starts from the home screen: an unlocked song
// costs nothing; a song without a gem price is unlocked by a rewarded video (the player
// is asked first where a tap alone would start the video); a song with a gem price is
// bought when the balance is enough, else the player is told there are too few gems.
// Both the song list's rows and the cassette's PLAY make this offer.
class SongOffer {
public:
    // The question before a video unlocks a song.
    static constexpr char kWatchToUnlock[] = "Watch a video to unlock this song?";

    // What a song costs at the moment it starts: run it then; false when the payment
    // could not be made (too few gems by then), and nothing starts.
    using Payment = std::function<bool()>;

    // Finds out what `song` costs and runs `start` with it: at once when it is unlocked
    // or bought for gems, once a video was watched to the end when it is unlocked by
    // video (with `askFirst`, after the player said yes to the question).
    static void Make(const MusicModel& song, bool askFirst, std::function<void(Payment)> start);
    // The offer of the home screen: pays for the song if it must and starts it in Music
    // mode, fetching it first (behind the download dialog) when it is not on the device.
    static void PlayFromHome(const MusicModel& song);

private:
    static void StartFromHome(const MusicModel& song, const Payment& payment);
};
