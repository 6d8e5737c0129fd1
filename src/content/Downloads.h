#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/TableSource.h"
#include "content/SongCatalogue.h"
#include "foundation/Singleton.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"

// What a download fetches: a song's audio or a configuration table.
enum class DownloadType : std::int32_t { Song = 0, Config = 1 };

// One transfer.
struct DownloadObject {
    DownloadType type;
    std::string id;
    bool operator==(const DownloadObject&) const = default;
};

// The long-lived manager of downloaded content, through the cloud wrapper CloudAccess:
// the configuration tables, brought up to date at start, at every scene change and on
// a return to the foreground, and the songs that do not ship with the game, fetched
// when the player picks one. Both live under the writable data folder ("configs",
// "songs"). A downloaded file is written beside its place, checked (a table must read
// and keep every rule play relies on, a song must decode) and only then moved into
// place; a table's version is stored after that, so a bad or cut-off download leaves
// the old content and its version as they were. What each song's download is doing is
// kept in the song catalogue (Songs), which the screens read. A song's beat map
// ("<song>.beats.json" beside it on the server) comes with it: fetched once the song is
// in place, read whole and within its rules before it is kept beside the song, and the
// song counts as downloaded once the map is kept or known to be missing (a song without
// one is analysed on the device when it is first played).
class Downloads : public Singleton<Downloads> {
public:
    static constexpr const char* song_file_extension = ".ogg";
    static constexpr const char* config_file_extension = ".csv";
    static constexpr std::int64_t kConfigMaxMiB = 1;
    static constexpr std::int64_t kSongMaxMiB = 3;

    // Answers of Download.
    static constexpr int kStarted = 0;
    static constexpr int kRunning = 2;
    static constexpr int kAlreadyHere = 3;
    static constexpr int kOffline = 4;

    struct Table {
        const char* name;
        const char* versionKey;
    };
    // The seven tables in the order a check visits them.
    static constexpr std::array<Table, 7> kTables = {{{"arcade", "ver_arcade"},
                                                      {"ball", "ver_ball"},
                                                      {"color", "ver_color"},
                                                      {"endless", "ver_endless"},
                                                      {"floor", "ver_floor"},
                                                      {"general", "ver_general"},
                                                      {"music", "ver_music"}}};

    Downloads() { isPersistence = true; }

    // The scene's manager, made on a new object when there is none.
    static Downloads& Ensure();
    // Each song's state; a song being fetched is Downloading from the moment its
    // request is taken until its file is in place (OnDevice) or the fetch failed (Failed).
    SongCatalogue& Songs() { return _songs; }
    // Some transfer, of a table or a song, is under way.
    bool Busy() const { return !_tablesUnderWay.empty() || _songs.AnyDownloading(); }

    // Starts the cloud when needed, then signs in; a start-up made here is followed by a
    // configuration check.
    void Login(std::function<void()> onSuccess = {}, std::function<void()> onFail = {});
    // Fetches the remote configuration, checks the seven tables and copies the five
    // remote numbers into the preference store. Once every table has answered (placed,
    // unchanged, refused or not fetched), the tables in use are read again; when any was
    // replaced, a new DataManager is built first and takes over the play selection of the
    // one in use. One check at a time: a call while one is under way does nothing.
    void CheckConfigs();
    // One table: downloads it when its published version differs from the stored one and
    // was not refused before in this run. `onComplete` gets true once a new table is in
    // place, false when nothing was to do or the table was not fetched or was refused.
    void DownloadConfig(const std::string& configName, const std::string& keySaved,
                        std::function<void(bool)> onComplete);
    // Asks for `id` of `type`: kAlreadyHere for a song on the device, kOffline without a
    // network, kRunning when the same download is under way (only its first callbacks
    // answer), otherwise kStarted with `onComplete` once the file is in place or `onFail`
    // when it could not be fetched or checked. A name a table gave that is not a safe file
    // name is refused (kOffline is not claimed: `onFail` on a later frame).
    int Download(DownloadType type, const std::string& id, std::function<void()> onComplete,
                 std::function<void()> onFail);
    // Starts the transfer now (signed in); false when the same one is under way.
    bool DownloadAsset(DownloadType type, const std::string& id, std::int64_t sizeMB, std::function<void()> onComplete,
                       std::function<void()> onFail);

    // A name a table gives for a file: letters, digits, '_' and '-' (at most 64).
    static bool IsPlainFileName(const std::string& name);
    static bool IsSongDownloaded(const std::string& song_id);
    static bool IsConfigDownloaded(const std::string& configName);
    // <data folder>/songs/<song_id>.ogg and <data folder>/configs/<configName>.csv
    static std::string GetLocalFullSongPath(const std::string& song_id);
    static std::string GetLocalFullConfigPath(const std::string& configName);
    // "music/" or "config/"; the file name with its extension; the local path
    // ("songs/x.ogg", "configs/x.csv") relative to the data folder.
    static std::string GetServerPath(DownloadType type);
    static std::string GetFilename(DownloadType type, const std::string& id);
    static std::string GetLocalPath(DownloadType type, const std::string& id);
    // MiB: 1 for a table, 3 for a song.
    static std::int64_t GetTypeMaxSize(DownloadType type);

    // <data folder>/songs/<song_id>.beats.json: the beat map kept beside a downloaded song.
    static std::string GetLocalFullBeatMapPath(const std::string& song_id);

    // Loads a downloaded song as a clip, on a later frame. Ends without calling either
    // action when the file is not there; `onFail` when the file does not decode. The
    // clip belongs to this manager and stays loaded for the rest of the run.
    tw::Routine LoadSong(std::string song_id, std::function<void(tw::AudioClip*)> onComplete,
                         std::function<void()> onFail);

protected:
    void Start() override { Login(); }
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

private:
    struct ConfigCheck;
    void FinishCheck(const ConfigCheck& check);
    static void CopyRemoteNumbers();
    bool UnderWay(const DownloadObject& entry);
    void BeginTransfer(const DownloadObject& entry);
    void DoTransfer(const DownloadObject& entry, std::int64_t sizeMB, std::function<void()> onComplete,
                    std::function<void()> onFail);
    void EndTransfer(const DownloadObject& entry, bool placed);
    // Writes, checks and moves a downloaded table into place on a worker thread (a table
    // of a MiB takes hundreds of milliseconds to check); the callbacks answer on the main
    // thread once it is done, and nothing is left behind when a step fails.
    tw::Routine PlaceTable(DownloadObject entry, std::string bytes, std::function<void()> onComplete,
                           std::function<void()> onFail);
    // The work itself: "" once the table is in place, else why not. It reads only `texts`
    // (the tables in use, the new one among them) and its own files, and logs nothing.
    static std::string CheckAndPlaceTable(const std::filesystem::path& target, const std::string& bytes,
                                          const TableSource::Texts& texts);
    // The same for a song, with the disk work on a worker thread (SongPlacement); the
    // callbacks answer on the main thread once it is done.
    tw::Routine PlaceSong(DownloadObject entry, std::string bytes, std::function<void()> onComplete,
                          std::function<void()> onFail);
    // Fetches the beat map of a song just put in place and keeps it when it reads; then the
    // song's download ends as placed, whatever came of its map.
    void FetchBeatMap(DownloadObject entry, std::function<void()> onComplete);
    // Ends a song's download once the data folder's copy has settled (the browser's), then answers.
    tw::Routine EndSong(DownloadObject entry, bool placed, std::function<void()> onComplete,
                        std::function<void()> onFail);
    // A refused request fails on the next frame (a song's as Failed in the catalogue).
    tw::Routine FailLater(DownloadObject entry, std::function<void()> onFail);

    std::map<std::string, std::unique_ptr<tw::AudioClip>> _loadedSongs;
    SongCatalogue _songs;
    std::vector<std::string> _tablesUnderWay;
    bool _checking = false;
    // Tables whose download arrived but was refused, until their check hears of it; then
    // the refused version by table, not asked for again in this run.
    std::set<std::string> _tablesJustRefused;
    std::map<std::string, std::string> _refusedVersions;
};
