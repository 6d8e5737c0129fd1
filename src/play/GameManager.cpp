#include "play/GameManager.h"

#include <algorithm>

#include "config/DataManager.h"
#include "content/Downloads.h"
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
constexpr float kChoosingTrackDelay = 10000.0f;

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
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
    if (!Downloads::IsPlainFileName(song.FileName)) return nullptr;
    const std::string path = "Sounds/Music/" + song.FileName;
    return tw::AudioClip::IsShipped(path) ? tw::Resources::Load<tw::AudioClip>(path) : nullptr;
}

void GameManager::GetDataListSong() {
    songList.clear();
    DataManager* data = &Data();
    const int highest = data->MusicHighestLevel();
    for (int level = 1; level <= highest; ++level) songList.emplace_back(data->GetMusicConfig(level));
    GameStatics::Current().MusicSelect = songList.empty() ? nullptr : BuiltInClip(*songList.front().data());
}

void GameManager::PlayLevelMusic(int Level, bool Isloop, std::function<void()> onLoadFailed) {
    if (Level < 1 || Level > static_cast<int>(songList.size())) return;
    const MusicModel& song = *songList[static_cast<std::size_t>(Level - 1)].data();
    if (tw::AudioClip* clip = BuiltInClip(song)) {
        ++_songRequest;
        GameStatics::Current().MusicSelect = clip;
        Data().MusicLevel = Level;
        TimeDelay = static_cast<float>(clip->length());
        tw::SoundManager::PlayMusic(clip, true);
        return;
    }
    Downloads* downloads = Downloads::Instance();
    if (!downloads || downloads->Songs().State(song.FileName) != SongState::OnDevice) return;
    const unsigned request = ++_songRequest;
    // A scene change while the song loads drops it, as does a newer request.
    const unsigned scene = tw::SceneManager::LoadRequests();
    tw::Ref<GameManager> self(this);
    auto current = [self, request, scene] {
        GameManager* manager = self.Get();
        return manager && manager->_songRequest == request && tw::SceneManager::LoadRequests() == scene ? manager
                                                                                                        : nullptr;
    };
    StartRoutine(downloads->LoadSong(
        song.FileName,
        [current, Isloop](tw::AudioClip* clip) {
            GameManager* manager = current();
            if (!manager) return;
            GameStatics::Current().MusicSelect = clip;
            tw::SoundManager::PlayMusic(clip, Isloop);
            manager->TimeDelay = static_cast<float>(clip->length());
        },
        [current, onLoadFailed] {
            if (current() && onLoadFailed) onLoadFailed();
        }));
}

void GameManager::PlayRandomMusicOnce() {
    First = true;
    StartBackgroundTrack();
}

void GameManager::StopDelay() {
    if (_backgroundRoutine) StopRoutine(_backgroundRoutine);
    _backgroundRoutine = {};
}

void GameManager::StartBackgroundTrack() {
    StopDelay();
    _backgroundRoutine = StartRoutine(BackgroundTrack());
}

int GameManager::ChooseBackgroundLevel() {
    const std::vector<std::int32_t>& unlocked = DataGameSave::Record()->ListUnlockSong;
    if (unlocked.empty()) return 0;
    if (First && Contains(unlocked, Data().MusicLevel)) return Data().MusicLevel;
    const int count = static_cast<int>(unlocked.size());
    int index = tw::Random::Range(0, count);
    // With a single unlocked song there is nothing else to draw.
    while (count > 1 && index == MusicLevel) index = tw::Random::Range(0, count);
    MusicLevel = index;
    return unlocked[static_cast<std::size_t>(index)];
}

tw::Routine GameManager::BackgroundTrack() {
    GameStatics::Current().IsPause = false;
    double elapsed = 0.0;
    TimeDelay = kChoosingTrackDelay;
    if (const int level = ChooseBackgroundLevel()) {
        tw::Ref<GameManager> self(this);
        // A song that fails to load is replaced by a random one rather than waited for.
        PlayLevelMusic(level, false, [self] {
            if (GameManager* manager = self.Get()) {
                manager->First = false;
                manager->StartBackgroundTrack();
            }
        });
    }
    for (;;) {
        co_await tw::EndOfFrame{};
        if (elapsed >= TimeDelay) {
            PlayRandomMusicOnce();
            co_return;
        }
        // Track time follows the music: it stands still while the game or the music is paused.
        if (!GameStatics::Current().IsPause && !tw::SoundManager::IsMusicPaused())
            elapsed += tw::Time::unscaledDeltaTime();
    }
}

SongInfo GameManager::GetDataSongMidGame() const {
    const std::vector<std::int32_t>& unlocked = DataGameSave::Record()->ListUnlockSong;
    for (const SongInfo& song : songList)
        if (song.data() && !Contains(unlocked, song.data()->Level)) return song;
    return SongInfo();
}
