/*
 * Brings songs, their beat maps and configuration tables from cloud storage into the writable data
 * folder and reports outcomes through callbacks. Download marks a file as under way, signs in
 * first when needed, and DoTransfer hands the bytes to PlaceSong or PlaceTable, which store them
 * before EndTransfer clears the mark. CheckConfigs drives the tables: it compares published
 * versions with stored ones, downloads what differs and lets FinishCheck put a new DataManager in
 * use. The marks in _songs and _tablesUnderWay keep one file from being transferred twice at a
 * time.
 */
#include "content/Downloads.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <future>
#include <system_error>

#include "config/ConfigError.h"
#include "config/DataManager.h"
#include "config/TableCheck.h"
#include "config/TableSource.h"
#include "content/CloudAccess.h"
#include "content/SongPlacement.h"
#include "foundation/PlainSingleton.h"
#include "platform/BackgroundWork.h"
#include "platform/DurableFile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StorageSync.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/BeatMap.h"
#include "playerdata/DataHelper.h"
#include "playerdata/FileHelper.h"
#include "playerdata/PrefKeys.h"

namespace fs = std::filesystem;

namespace {
bool Offline() { return !CloudAccess::IsReachable(); }

const char* Folder(DownloadType type) { return type == DownloadType::Song ? "songs" : "configs"; }

// The five remote numbers; below 1 is stored as 1, except the home video switch.
struct RemoteNumber {
    const char* key;
    bool atLeastOne;
};
constexpr std::array<RemoteNumber, 5> kRemoteNumbers = {{{PrefKeys::number_level_showads, true},
                                                         {PrefKeys::number_music_showads, true},
                                                         {PrefKeys::number_level_showrating, true},
                                                         {PrefKeys::number_level_showmusicballpopup, true},
                                                         {PrefKeys::home_show_reward, false}}};

// A whole decimal number (an optional '-' and digits only), or nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars skips no spaces and takes no '+'. "-3" gives -3; "12a" stops at the 'a' and
    // is refused because `stop` is not the end; a number too large for int is refused through
    // `error`.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}
}  // namespace

// One configuration check: how many tables have answered and whether any was replaced.
struct Downloads::ConfigCheck {
    // Shared by the callbacks of all tables, which may answer at once or much later; the check is
    // over when this reaches the number of tables.
    int answered = 0;
    bool replaced = false;
};

bool Downloads::IsPlainFileName(const std::string& name) { return TableCheck::IsFileName(name); }

// The storage folders are named differently from the local ones in Folder(), and end in '/'
// because callers simply append the file name.
std::string Downloads::GetServerPath(DownloadType type) { return type == DownloadType::Song ? "music/" : "config/"; }

std::string Downloads::GetFilename(DownloadType type, const std::string& id) {
    return id + (type == DownloadType::Song ? song_file_extension : config_file_extension);
}

// Relative to the writable folder; callers pass it through FileHelper::GetWritablePath.
std::string Downloads::GetLocalPath(DownloadType type, const std::string& id) {
    return std::string(Folder(type)) + "/" + GetFilename(type, id);
}

std::int64_t Downloads::GetTypeMaxSize(DownloadType type) {
    return type == DownloadType::Config ? kConfigMaxMiB : kSongMaxMiB;
}

std::string Downloads::GetLocalFullBeatMapPath(const std::string& song_id) {
    return FileHelper::GetWritablePath(std::string(Folder(DownloadType::Song)) + "/" +
                                       tw::BeatMap::FileNameFor(song_id));
}

std::string Downloads::GetLocalFullSongPath(const std::string& song_id) {
    return FileHelper::GetWritablePath(GetLocalPath(DownloadType::Song, song_id));
}

// Asks TableSource, the side that reads tables, while PlaceTable builds its target from
// GetLocalPath. Both must lead to the same file, or a placed table would not be found here.
std::string Downloads::GetLocalFullConfigPath(const std::string& configName) {
    return TableSource::DownloadedPath(configName).string();
}

bool Downloads::IsSongDownloaded(const std::string& song_id) {
    // The name is tested before a path is built from it, so an id with folder parts never reaches
    // the disk. The error_code overload below turns a failing file query into false where the
    // other would throw.
    if (!IsPlainFileName(song_id)) return false;
    std::error_code ec;
    return fs::is_regular_file(GetLocalFullSongPath(song_id), ec);
}

bool Downloads::IsConfigDownloaded(const std::string& configName) {
    if (!IsPlainFileName(configName)) return false;
    std::error_code ec;
    return fs::is_regular_file(GetLocalFullConfigPath(configName), ec);
}

Downloads& Downloads::Ensure() {
    if (Downloads* manager = Instance()) return *manager;
    return *tw::GameObject::Create("Downloads")->AddComponent<Downloads>();
}

void Downloads::OnApplicationFocus(bool focus) {
    // Coming back to the game may bring both a focus and an unpause call; `_checking` turns the
    // second away while the first check is still running.
    if (focus) CheckConfigs();
}

void Downloads::OnApplicationPause(bool pause) {
    if (!pause) CheckConfigs();
}

// ---- sign-in ----------------------------------------------------------------------------

void Downloads::Login(std::function<void()> onSuccess, std::function<void()> onFail) {
    CloudAccess& cloud = CloudAccess::Ensure();
    // One sign-in step for both paths below: straight away when the cloud is ready, otherwise
    // after its start-up. `onFail` is copied, not moved, because a failed start-up needs it as
    // well.
    auto signIn = [cloud = tw::Ref<CloudAccess>(&cloud), onSuccess, onFail] {
        if (!cloud) return;
        cloud->SignInAnonymous(onSuccess, onFail);
    };
    if (cloud.IsInitialized()) {
        signIn();
        return;
    }
    cloud.Init([self = tw::Ref<Downloads>(this), signIn, onFail](bool ok) {
        if (!ok) {
            if (onFail) onFail();
            return;
        }
        signIn();
        // The tables are checked as soon as the cloud has come up, without waiting for the sign-in
        // answer.
        if (self) self->CheckConfigs();
    });
}

// ---- tables -----------------------------------------------------------------------------

void Downloads::CheckConfigs() {
    CloudAccess* cloud = CloudAccess::Instance();
    if (!cloud || _checking || Offline()) return;  // offline the fetch is not made, nor answered
    // Stays set until the last table has answered, not just until the fetch returns, so two checks
    // never count their tables at the same time.
    _checking = true;
    try {
        cloud->FetchRemoteValues([self = tw::Ref<Downloads>(this)] {
            if (!self) return;
            auto check = std::make_shared<ConfigCheck>();
            for (const Table& table : kTables)
                self->DownloadConfig(table.name, table.versionKey, [self, check](bool replaced) {
                    check->replaced = check->replaced || replaced;
                    // With three tables the first two answers return here and the third goes on to
                    // finish the check, in whatever order they come.
                    if (++check->answered < static_cast<int>(kTables.size()) || !self) return;
                    self->_checking = false;
                    self->FinishCheck(*check);
                });
            // Runs once the table requests are made, without waiting for the transfers.
            CopyRemoteNumbers();
        });
    } catch (...) {
        // A flag left set by a throw would turn away each later check.
        _checking = false;
        throw;
    }
}

// Answers true only when a new table is in place; "nothing to do" and "failed" both answer false,
// which FinishCheck needs only to know that no replacement took place.
void Downloads::DownloadConfig(const std::string& configName, const std::string& keySaved,
                               std::function<void(bool)> onComplete) {
    CloudAccess* cloud = CloudAccess::Instance();
    const std::string version = cloud ? cloud->RemoteGetValue(keySaved) : "";
    const auto refused = _refusedVersions.find(configName);
    // Skipped when no version is published, when it is the stored one, or when this very version
    // was refused before. With "7" stored and "8" refused, "8" is not fetched again but "9" is.
    if (version.empty() || version == DataHelper::GetString(keySaved, "") ||
        (refused != _refusedVersions.end() && refused->second == version)) {
        onComplete(false);
        return;
    }
    const int started = Download(
        DownloadType::Config, configName,
        [keySaved, version, onComplete] {
            // The version is stored only after the table is in place, so a transfer that breaks
            // off is tried again at the next check.
            DataHelper::SetString(keySaved, version);
            onComplete(true);
        },
        [self = tw::Ref<Downloads>(this), configName, version, onComplete] {
            // erase() returns 1 only if PlaceTable has just refused the content. A network or disk
            // failure leaves no such note, so that version may be fetched again later.
            if (self && self->_tablesJustRefused.erase(configName)) self->_refusedVersions[configName] = version;
            onComplete(false);
        });
    if (started != kStarted) onComplete(false);  // offline, or under way for another caller: no answer comes
}

// The tables in use are read again once per check; when any table was replaced a new
// DataManager takes over, keeping what is being played.
void Downloads::FinishCheck(const ConfigCheck& check) {
    using Tables = Toolkit::PlainSingleton<DataManager>;
    try {
        if (check.replaced) {
            const DataManager* current = &Data();
            // The new manager is built in full before SetInstance; if building it throws, the
            // current one stays in use. `current` must not be used after the swap.
            auto fresh = std::make_shared<DataManager>();
            fresh->gameMode = current->gameMode;
            fresh->arcadeLevel = current->arcadeLevel;
            fresh->musicLevel = current->musicLevel;
            fresh->endlessNumFloorChangeMusic = current->endlessNumFloorChangeMusic;
            Tables::SetInstance(std::move(fresh));
        }
        // Done even when no table was replaced, on whichever manager is now in use.
        Data().RefreshDictionary();
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("[Downloads] CheckConfigs(): the tables could not be read again: ") + error.what());
    }
}

// `cloud` is used untested: this is called from the answer of FetchRemoteValues, which comes only
// while the CloudAccess component exists.
void Downloads::CopyRemoteNumbers() {
    CloudAccess* cloud = CloudAccess::Instance();
    for (const RemoteNumber& number : kRemoteNumbers) {
        const std::string text = cloud->RemoteGetValue(number.key);
        if (text.empty()) continue;
        const std::optional<int> value = WholeNumber(text);
        if (!value) {
            tw::Log::Warning(std::string("[Downloads] CheckConfigs(): \"") + number.key +
                             "\" is not a whole number; the stored value stays");
            continue;
        }
        // For a number with `atLeastOne`, 0 and -3 are both stored as 1 and 5 stays 5; without it
        // 0 is kept as 0.
        DataHelper::SetInt(number.key, number.atLeastOne && *value < 1 ? 1 : *value);
    }
}

// ---- transfers --------------------------------------------------------------------------

int Downloads::Download(DownloadType type, const std::string& id, std::function<void()> onComplete,
                        std::function<void()> onFail) {
    // Tested before the network, so a song on the device is reported as such even offline. Tables
    // are not tested, since a newer version has to overwrite the file already there. Neither this
    // return nor kOffline runs a callback.
    if (type == DownloadType::Song && IsSongDownloaded(id)) return kAlreadyHere;
    if (Offline()) return kOffline;
    if (!IsPlainFileName(id)) {
        tw::Log::Warning("[Downloads] Download(): refused a name that is not a plain file name");
        // The failure is told on a later frame, after the caller has received kStarted, so it
        // arrives like the failure of a real transfer.
        StartRoutine(FailLater(DownloadObject{type, id}, std::move(onFail)));
        return kStarted;
    }
    // From here on `onFail` is never empty, which lets the sign-in failure below call it untested.
    onFail = [type, id, onFail = std::move(onFail)] {
        tw::Log::Warning(std::string("[Downloads] Download(): ") + (type == DownloadType::Song ? "song" : "table") +
                         " \"" + id + "\" not fetched; the old content stays");
        if (onFail) onFail();
    };
    const std::int64_t sizeMB = GetTypeMaxSize(type);
    // Signed in, the transfer starts now. If the same file is already under way, kRunning is
    // returned and neither of this caller's callbacks will run.
    if (CloudAccess::Ensure().IsSignIn())
        return DownloadAsset(type, id, sizeMB, std::move(onComplete), std::move(onFail)) ? kStarted : kRunning;
    // Before sign-in the request waits for it, under way from now on. A second request
    // for the same file made meanwhile is taken too, and dropped when the first one's
    // transfer starts.
    const DownloadObject entry{type, id};
    // `first` records who owns the mark. Only the owner starts the transfer or clears the mark; a
    // second request must not end one it did not begin.
    const bool first = !UnderWay(entry);
    if (first) BeginTransfer(entry);
    tw::Ref<Downloads> self(this);
    Login(
        [self, entry, first, sizeMB, onComplete, onFail] {
            if (self && first) self->DoTransfer(entry, sizeMB, onComplete, onFail);
        },
        [self, entry, first, onFail] {
            // The mark goes before `onFail` runs, so the callback can ask for the same file again.
            if (self && first) self->EndTransfer(entry, false);
            onFail();
        });
    return kStarted;
}

bool Downloads::DownloadAsset(DownloadType type, const std::string& id, std::int64_t sizeMB,
                              std::function<void()> onComplete, std::function<void()> onFail) {
    const DownloadObject entry{type, id};
    if (UnderWay(entry)) return false;
    BeginTransfer(entry);
    DoTransfer(entry, sizeMB, std::move(onComplete), std::move(onFail));
    return true;
}

// Songs are looked up by their state, tables in a plain list of names.
bool Downloads::UnderWay(const DownloadObject& entry) {
    if (entry.type == DownloadType::Song) return _songs.IsDownloading(entry.id);
    return std::find(_tablesUnderWay.begin(), _tablesUnderWay.end(), entry.id) != _tablesUnderWay.end();
}

// Callers must ask UnderWay first: a table name entered twice would stay in the list, as
// EndTransfer removes one entry only.
void Downloads::BeginTransfer(const DownloadObject& entry) {
    if (entry.type == DownloadType::Song)
        _songs.Set(entry.id, SongState::Downloading);
    else
        _tablesUnderWay.push_back(entry.id);
}

void Downloads::DoTransfer(const DownloadObject& entry, std::int64_t sizeMB, std::function<void()> onComplete,
                           std::function<void()> onFail) {
    // The limit goes from MiB to KiB here and from KiB to bytes in DownloadFileFromPath: 5 becomes
    // 5120, then 5242880.
    CloudAccess::Ensure().DownloadFileFromPath(
        GetServerPath(entry.type) + GetFilename(entry.type, entry.id), sizeMB * 1024,
        [self = tw::Ref<Downloads>(this), entry, onComplete = std::move(onComplete), onFail = std::move(onFail)](
            bool ok, std::optional<std::string> bytes) {
            Downloads* manager = self.Get();
            // A download stays "under way" until it is in place. One whose manager has
            // gone is not placed: nothing is left to answer for it.
            if (manager && ok && bytes) {
                // Only the chosen branch is evaluated, so the bytes are moved once, into the
                // coroutine that keeps them while it waits.
                manager->StartRoutine(entry.type == DownloadType::Song
                                          ? manager->PlaceSong(entry, std::move(*bytes), onComplete, onFail)
                                          : manager->PlaceTable(entry, std::move(*bytes), onComplete, onFail));
                return;
            }
            if (manager) manager->EndTransfer(entry, false);
            if (onFail) onFail();
        });
}

// A song keeps a lasting state, on the device or failed. A table just leaves the list, and
// `placed` makes no difference to it.
void Downloads::EndTransfer(const DownloadObject& entry, bool placed) {
    if (entry.type == DownloadType::Song) {
        _songs.Set(entry.id, placed ? SongState::OnDevice : SongState::Failed);
        return;
    }
    if (auto found = std::find(_tablesUnderWay.begin(), _tablesUnderWay.end(), entry.id);
        found != _tablesUnderWay.end())
        _tablesUnderWay.erase(found);
}

tw::Routine Downloads::PlaceSong(DownloadObject entry, std::string bytes, std::function<void()> onComplete,
                                 std::function<void()> onFail) {
    const fs::path target = FileHelper::GetWritablePath(GetLocalPath(DownloadType::Song, entry.id));
    // Lives in the coroutine frame, so the waiting lambda can refer to it until the placement is
    // done.
    SongPlacement placing(target, std::move(bytes));
    co_await tw::WaitUntil([&placing] { return placing.Done(); });
    const SongPlacement::Result result = placing.Take();
    if (result.ok)
        tw::Log::Info("Downloads: save file: " + target.string());
    else
        tw::Log::Info("[Downloads] Download(): song \"" + entry.id + "\" " + result.problem);
    if (result.ok) {
        // The song's file is in place but its state stays Downloading: the completion is passed on
        // and told by EndSong, after the beat map has answered.
        FetchBeatMap(entry, std::move(onComplete));
        co_return;
    }
    StartRoutine(EndSong(entry, false, {}, std::move(onFail)));
}

void Downloads::FetchBeatMap(DownloadObject entry, std::function<void()> onComplete) {
    const std::string name = tw::BeatMap::FileNameFor(entry.id);
    CloudAccess::Ensure().DownloadFileFromPath(
        GetServerPath(DownloadType::Song) + name, static_cast<std::int64_t>(tw::BeatMap::kMaxBytes / 1024),
        [self = tw::Ref<Downloads>(this), entry, name, onComplete = std::move(onComplete)](
            bool ok, std::optional<std::string> bytes) {
            if (ok && bytes) {
                // The map is kept only if it parses as a beat map. The result is just logged,
                // since the song counts as placed either way.
                const SongPlacement::Result kept =
                    SongPlacement::PlaceChecked(GetLocalFullBeatMapPath(entry.id), *bytes,
                                                [](const fs::path&, const std::string& text, std::string& problem) {
                                                    return tw::BeatMap::FromJson(text, problem).has_value();
                                                });
                tw::Log::Info("[Downloads] Download(): beat map \"" + name + "\" " +
                              (kept.ok ? std::string("kept") : kept.problem));
            }
            // Without its map the song is still whole: it is analysed when first played.
            if (self) self->StartRoutine(self->EndSong(entry, true, onComplete, {}));
        });
}

tw::Routine Downloads::EndSong(DownloadObject entry, bool placed, std::function<void()> onComplete,
                               std::function<void()> onFail) {
    // The song is told to be here once it is kept (in the browser, by the page's copy of
    // the data folder; a refused copy is told by the store notice, and the song plays).
    const tw::CopyLedger::Mark kept = tw::StorageSync::Now();
    // An already settled copy costs no extra wait.
    if (!kept.Settled()) co_await tw::WaitUntil([kept] { return kept.Settled(); });
    // The state changes before the callbacks, so they already see the song as on the device or
    // failed.
    EndTransfer(entry, placed);
    if (placed && onComplete) onComplete();
    if (!placed && onFail) onFail();
}

tw::Routine Downloads::PlaceTable(DownloadObject entry, std::string bytes, std::function<void()> onComplete,
                                  std::function<void()> onFail) {
    const fs::path target = FileHelper::GetWritablePath(GetLocalPath(DownloadType::Config, entry.id));
    std::vector<std::string> names;
    for (const Table& table : kTables) names.push_back(table.name);
    // The new text takes the place of its own table among those in use, so the check sees the very
    // combination that would be played with. `bytes` is copied here because the next statement
    // moves it away.
    TableSource::Texts texts = TableSource::InUse(names);
    texts[entry.id] = bytes;
    // The work owns its path and texts and uses nothing of this object, so it can run beside the
    // main thread.
    std::future<std::string> work = tw::RunInBackground([target, bytes = std::move(bytes), texts = std::move(texts)] {
        return CheckAndPlaceTable(target, bytes, texts);
    });
    // A zero timeout only asks whether the result is there; calling get() straight away would
    // block until the work ends.
    co_await tw::WaitUntil([&work] { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    const std::string problem = work.get();
    if (problem.empty())
        tw::Log::Info("Downloads: save file: " + target.string());
    else
        tw::Log::Info("[Downloads] Download(): the new table \"" + entry.id + "\" " + problem);
    // The table itself was refused (not the disk that failed): its check remembers the version.
    if (!problem.empty() && !problem.starts_with("cannot be")) _tablesJustRefused.insert(entry.id);
    // Any refusal is noted and the mark cleared before the callbacks, because the failure callback
    // of DownloadConfig reads that note.
    EndTransfer(entry, problem.empty());
    if (problem.empty() && onComplete) onComplete();
    if (!problem.empty() && onFail) onFail();
}

// A new table is read by a fresh set of tables with the others in use, and must keep
// every rule play relies on.
std::string Downloads::CheckAndPlaceTable(const fs::path& target, const std::string& bytes,
                                          const TableSource::Texts& texts) {
    // The wording of these answers matters: PlaceTable takes a problem that starts with "cannot
    // be" as a disk failure and any other as a refused table whose version is not fetched again.
    // An empty string means success.
    if (bytes.empty()) return "came empty";
    try {
        // Has to exist before `tables` is built and read; being declared first, it is also
        // destroyed after it.
        const TableSource::Snapshot snapshot(texts);
        DataManager tables;
        TableCheck::Run(tables);
    } catch (const std::exception& error) {
        return std::string("is refused: ") + error.what();
    }
    // Written beside the target under the full name plus ".part", then renamed over it, so a write
    // that fails halfway leaves the old table as it was.
    fs::path part = target;
    part += ".part";
    std::error_code ec;
    // A failure here is not tested, as the write that follows would then fail and be reported.
    fs::create_directories(target.parent_path(), ec);
    if (const tw::DurableFile::Result written = tw::DurableFile::Replace(part, bytes); !written)
        return "cannot be written: " + written.Reason();
    fs::rename(part, target, ec);
    if (!ec) return "";
    fs::remove(part, ec);
    return "cannot be moved into place: " + ec.message();
}

tw::Routine Downloads::FailLater(DownloadObject entry, std::function<void()> onFail) {
    co_await tw::NextFrame{};
    // Only songs have a failed state. No mark was set for the refused name, so a table has nothing
    // to clear.
    if (entry.type == DownloadType::Song) _songs.Set(entry.id, SongState::Failed);
    if (onFail) onFail();
}

// ---- songs ------------------------------------------------------------------------------

tw::Routine Downloads::LoadSong(std::string song_id, std::function<void(tw::AudioClip*)> onComplete,
                                std::function<void()> onFail) {
    // A song that is not on the device ends here without either callback; `onFail` is for a file
    // that is there but cannot be loaded.
    if (!IsSongDownloaded(song_id)) co_return;
    co_await tw::NextFrame{};
    // operator[] adds an empty slot on first use. Later calls find the clip in it and do not read
    // the file again.
    auto& slot = _loadedSongs[song_id];
    if (!slot) slot = tw::AudioClip::FromFile(GetLocalFullSongPath(song_id));
    if (!slot) {
        // Takes the empty slot out again; `slot` refers to nothing after this, hence the return
        // below.
        _loadedSongs.erase(song_id);
        if (onFail) onFail();
        co_return;
    }
    // The clip stays owned by _loadedSongs; the callback gets a plain pointer that it must not
    // delete.
    if (onComplete) onComplete(slot.get());
}
