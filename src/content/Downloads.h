#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"

// What a download fetches: a song's audio or a configuration table.
enum class DownloadType : std::int32_t { Song = 0, Config = 1 };

// The long-lived manager of downloaded content: the configuration tables and the
// songs that do not ship with the game, kept under the writable data folder.
//
// The cloud side is not connected yet: a configuration check fetches nothing (the
// built-in or previously stored tables stand) and a requested download fails on the
// next frame. Songs already in the "songs" folder are found and played.
class Downloads : public Singleton<Downloads> {
public:
    static constexpr const char* song_file_extension = ".ogg";
    static constexpr const char* songs_folder = "songs";

    // Answers of Download.
    static constexpr int kStarted = 0;
    static constexpr int kAlreadyHere = 3;
    static constexpr int kOffline = 4;

    Downloads() { IsPersistence = true; }

    // The scene's manager, made on a new object when there is none.
    static Downloads& Ensure();

    // Asks for `id` of `type`: kAlreadyHere for a song whose file is on the device,
    // kOffline without a network, otherwise kStarted, with `onComplete` once the file is
    // saved or `onFail` (always on a later frame) when it could not be fetched.
    int Download(DownloadType type, const std::string& id, std::function<void()> onComplete,
                 std::function<void()> onFail);

    // Fetches the remote configuration and re-checks the tables (not connected yet).
    void CheckConfigs();

    // A name without separators, "..", or control characters, safe to use as a file name.
    static bool IsPlainFileName(const std::string& name);
    // True when the song's file is in the local "songs" folder. A name that is not a
    // plain file name (a separator, "..", a control character) is never downloaded.
    static bool IsSongDownloaded(const std::string& song_id);
    // <data folder>/songs/<song_id>.ogg
    static std::string GetLocalFullSongPath(const std::string& song_id);

    // Loads a downloaded song as a clip, on a later frame. Ends without calling either
    // action when the file is not there; `onFail` when the file does not decode. The
    // clip belongs to this manager and stays loaded for the rest of the run.
    tw::Routine LoadSong(std::string song_id, std::function<void(tw::AudioClip*)> onComplete,
                         std::function<void()> onFail);

private:
    tw::Routine _FailLater(DownloadType type, std::string id, std::function<void()> onFail);

    std::map<std::string, std::unique_ptr<tw::AudioClip>> _loadedSongs;
};
