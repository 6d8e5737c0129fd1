/*
 * Fills the song lists at start, plays songs from the shipped clips, the player's own folder or a
 * download, and runs the background track loop. PlayLevelMusic finds the song, and timeDelay takes
 * the length of the clip that starts. BackgroundTrack adds up unpaused time against timeDelay and
 * starts the next track once it is reached. Song requests raise _songRequest, which lets a late
 * download see that it has been overtaken. Awake has to prepare the save before Start and the
 * track choice read its record.
 */
#include "play/GameManager.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
#include "content/Downloads.h"
#include "content/PlayerSongs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "play/GameStatics.h"
#include "playerdata/DataGameSave.h"
#include "services/SocialAccount.h"

namespace {
// In seconds, nearly three hours: it holds the track loop open until a song that is still loading
// sets its real length.
constexpr float kChoosingTrackDelay = 10000.0f;

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // A duplicate manager stops here and again in Start, so it leaves the save and the volumes
    // alone.
    if (Instance() != this) return;
    tw::Time::targetFrameRate = 60;
    DataGameSave::CheckInit();
}

void GameManager::Start() {
    if (Instance() != this) return;
    tw::Time::targetFrameRate = 60;
    const DataGameModel& save = *DataGameSave::Record();
    tw::SoundManager::SetMusicVolume(static_cast<float>(save.musicVolume));
    tw::SoundManager::SetSoundVolume(static_cast<float>(save.soundVolume));
    tw::SoundManager::SetUISoundVolume(static_cast<float>(save.soundVolume));
    GetDataListSong();
}

void GameManager::OnApplicationQuit() { DataGameSave::SaveToLocal(); }

void GameManager::OnApplicationFocus(bool focus) {
    if (!focus) DataGameSave::SaveToLocal();
}

void GameManager::OnApplicationPause(bool pause) {
    if (SocialAccount* social = SocialAccount::Instance()) social->ResumeFromPause(pause);
    if (pause) DataGameSave::SaveToLocal();
}

tw::AudioClip* GameManager::BuiltInClip(const MusicModel& song) {
    if (!Downloads::IsPlainFileName(song.fileName)) return nullptr;
    const std::string path = "Sounds/Music/" + song.fileName;
    return tw::AudioClip::IsShipped(path) ? tw::Resources::Load<tw::AudioClip>(path) : nullptr;
}

void GameManager::GetDataListSong() {
    songList.clear();
    DataManager* data = &Data();
    const int highest = data->MusicHighestLevel();
    // Level n lands at index n - 1, which SongOf and PlayLevelMusic count on, so no level may be
    // skipped here.
    for (int level = 1; level <= highest; ++level) songList.emplace_back(data->GetMusicConfig(level));
    GameStatics::Current().musicSelect = songList.empty() ? nullptr : BuiltInClip(*songList.front().data());
    GetPlayerSongs();
}

void GameManager::GetPlayerSongs() {
    playerSongList.clear();
    for (const MusicModel* song : PlayerSongLevels::All()) playerSongList.emplace_back(*song);
}

// Table levels are found by index, the player's by a search. The pointer leads into the lists, so
// it must not be used once they are built again.
SongInfo* GameManager::SongOf(int level) {
    if (level >= 1 && level <= static_cast<int>(songList.size())) return &songList[static_cast<std::size_t>(level - 1)];
    for (SongInfo& song : playerSongList)
        if (song.data() && song.data()->level == level) return &song;
    return nullptr;
}

bool GameManager::PlayPlayerSong(int level, bool loop) {
    const std::filesystem::path folder = PlayerSongs::FolderOf(level);
    if (folder.empty()) return false;
    // Raised before the file is read, so a download still loading is dropped even if this song
    // then fails to open.
    ++_songRequest;
    // The clip playing is kept until the next one has started.
    std::unique_ptr<tw::AudioClip> clip = tw::AudioClip::FromFile(folder / PlayerSongs::kAudioFile);
    if (!clip) return false;
    GameStatics::Current().musicSelect = clip.get();
    Data().musicLevel = level;
    timeDelay = static_cast<float>(clip->length());
    tw::SoundManager::PlayMusic(clip.get(), loop);
    _playerClip = std::move(clip);
    return true;
}

void GameManager::PlayLevelMusic(int Level, bool Isloop, std::function<void()> onLoadFailed) {
    if (PlayerSongLevels::IsPlayerLevel(Level)) {
        if (!PlayPlayerSong(Level, Isloop) && onLoadFailed) onLoadFailed();
        return;
    }
    if (Level < 1 || Level > static_cast<int>(songList.size())) return;
    const MusicModel& song = *songList[static_cast<std::size_t>(Level - 1)].data();
    if (tw::AudioClip* clip = BuiltInClip(song)) {
        ++_songRequest;
        GameStatics::Current().musicSelect = clip;
        Data().musicLevel = Level;
        timeDelay = static_cast<float>(clip->length());
        tw::SoundManager::PlayMusic(clip, true);
        return;
    }
    Downloads* downloads = Downloads::Instance();
    if (!downloads || downloads->Songs().State(song.fileName) != SongState::OnDevice) return;
    const unsigned request = ++_songRequest;
    // A scene change while the song loads drops it, as does a newer request.
    const unsigned scene = tw::SceneManager::LoadRequests();
    tw::Ref<GameManager> self(this);
    // Gives the manager only while it is alive, its request is the latest and no scene load has
    // been asked for since. If request 4 is loading and another song raises the count to 5, both
    // callbacks of request 4 get null and do nothing.
    auto current = [self, request, scene] {
        GameManager* manager = self.Get();
        return manager && manager->_songRequest == request && tw::SceneManager::LoadRequests() == scene ? manager
                                                                                                        : nullptr;
    };
    StartRoutine(downloads->LoadSong(
        song.fileName,
        [current, Isloop](tw::AudioClip* clip) {
            GameManager* manager = current();
            if (!manager) return;
            GameStatics::Current().musicSelect = clip;
            tw::SoundManager::PlayMusic(clip, Isloop);
            manager->timeDelay = static_cast<float>(clip->length());
        },
        [current, onLoadFailed] {
            if (current() && onLoadFailed) onLoadFailed();
        }));
}

void GameManager::PlayRandomMusicOnce() {
    // Makes ChooseBackgroundLevel prefer the selected song; the load-failure handler in
    // BackgroundTrack clears it to force a random draw.
    first = true;
    StartBackgroundTrack();
}

void GameManager::StopDelay() {
    if (_backgroundRoutine) StopRoutine(_backgroundRoutine);
    _backgroundRoutine = {};
}

void GameManager::StartBackgroundTrack() {
    // Ends the running loop first, since two loops would share timeDelay and both start tracks.
    StopDelay();
    _backgroundRoutine = StartRoutine(BackgroundTrack());
}

// Returns a song level, or 0 when nothing is unlocked. The member musicLevel holds a list index,
// unlike Data().musicLevel: with levels 1, 4 and 6 unlocked, a draw of 2 returns level 6 and
// stores 2, and the next random draw repeats until it differs from 2.
int GameManager::ChooseBackgroundLevel() {
    const std::vector<std::int32_t>& unlocked = DataGameSave::Record()->listUnlockSong;
    if (unlocked.empty()) return 0;
    if (first && Contains(unlocked, Data().musicLevel)) return Data().musicLevel;
    const int count = static_cast<int>(unlocked.size());
    int index = tw::Random::Range(0, count);
    // With a single unlocked song there is nothing else to draw.
    while (count > 1 && index == musicLevel) index = tw::Random::Range(0, count);
    musicLevel = index;
    return unlocked[static_cast<std::size_t>(index)];
}

tw::Routine GameManager::BackgroundTrack() {
    GameStatics::Current().isPause = false;
    double elapsed = 0.0;
    // Set before PlayLevelMusic, which may store the clip's length before it returns; a later
    // reset would overwrite that length.
    timeDelay = kChoosingTrackDelay;
    if (const int level = ChooseBackgroundLevel()) {
        tw::Ref<GameManager> self(this);
        // A song that fails to load is replaced by a random one rather than waited for.
        PlayLevelMusic(level, false, [self] {
            if (GameManager* manager = self.Get()) {
                manager->first = false;
                manager->StartBackgroundTrack();
            }
        });
    }
    for (;;) {
        co_await tw::EndOfFrame{};
        if (elapsed >= timeDelay) {
            PlayRandomMusicOnce();
            // The call above has already started a new loop, so this one must end.
            co_return;
        }
        // Track time follows the music: it stands still while the game or the music is paused.
        if (!GameStatics::Current().isPause && !tw::SoundManager::IsMusicPaused())
            elapsed += tw::Time::unscaledDeltaTime();
    }
}

// Returns by value, so the caller's entry does not point into songList, which may be built again.
SongInfo GameManager::GetDataSongMidGame() const {
    const std::vector<std::int32_t>& unlocked = DataGameSave::Record()->listUnlockSong;
    for (const SongInfo& song : songList)
        if (song.data() && !Contains(unlocked, song.data()->level)) return song;
    return SongInfo();
}
