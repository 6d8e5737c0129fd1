#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"
#include "play/SongInfo.h"

// The long-lived manager of the song list and the music: plays a song by level (built
// in or downloaded), keeps a background track going during Arcade play, and saves the
// player's data when the app loses focus, is paused or quits.
class GameManager : public Singleton<GameManager> {
public:
    GameManager() { isPersistence = true; }

    // One entry per song level; index = level - 1.
    std::vector<SongInfo> songList;
    // The songs the player brought ("My songs"), in level order.
    std::vector<SongInfo> playerSongList;
    // Seconds of the track now playing.
    float timeDelay = 100000.0f;
    // List index of the last background track drawn at random.
    int musicLevel = 1;
    // Set each time the background track is (re)started.
    bool first = false;

    // Builds the song list from the music table, and the player's from their songs.
    void GetDataListSong();
    // Builds the player's song list again (a song added or deleted).
    void GetPlayerSongs();
    // The entry of a song level, the table's or the player's; null for none.
    SongInfo* SongOf(int level);
    // Plays song `Level`: its built-in clip looping, else its downloaded file (looping
    // when `Isloop`). A level outside the list, or a song neither built in nor
    // downloaded, leaves the music as it is.
    // `onLoadFailed` runs when a downloaded song's file does not load.
    void PlayLevelMusic(int Level, bool Isloop, std::function<void()> onLoadFailed = {});
    // (Re)starts the background track: the selected song when unlocked, otherwise a
    // random unlocked one; the next one follows when it has played through.
    void PlayRandomMusicOnce();
    // Stops the background track's routine (the music itself goes on).
    void StopDelay();
    // The first song, in level order, not yet unlocked; an entry without data when all are.
    SongInfo GetDataSongMidGame() const;

    // The shipped clip "Sounds/Music/<File_Name>" of a song, or null.
    static tw::AudioClip* BuiltInClip(const MusicModel& song);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

private:
    void StartBackgroundTrack();
    int ChooseBackgroundLevel();
    tw::Routine BackgroundTrack();

    // The player's song `level` playing, looping or not; false when it is not there.
    bool PlayPlayerSong(int level, bool loop);

    tw::RoutineHandle _backgroundRoutine;
    std::unique_ptr<tw::AudioClip> _playerClip;
    // Counts the songs asked for, so a download that finishes late is not played over
    // a newer choice.
    unsigned _songRequest = 0;
};
