#include "screens/SongOffer.h"

#include "config/DataManager.h"
#include "platform/audio/SoundManager.h"
#include "screens/CassetteController.h"
#include "screens/HomeReport.h"
#include "screens/PopupDownload.h"
#include "screens/PopupUnlockSong.h"
#include "screens/Scenes.h"
#include "screens/SongFetch.h"
#include "screens/SongListController.h"
#include "screens/SongUnlocks.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {
// `level` becomes the selected song: the music stops for it and the cassette shows it.
void SelectSong(int level) {
    if (Data().musicLevel == level) return;
    Data().musicLevel = level;
    tw::SoundManager::StopMusic();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}

void StartMusicLevel(const std::string& fileName) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackMusicSongPlay(fileName);
    Data().gameMode = EGameMode::Music;
    HomeReport::Count(HomeReport::SongsStartedFromList);
    Scenes::ChangeScene(SceneName::PlayScene);
}

// The watched video unlocks the song once it is here to play.
void ShowUnlockVideo(int level, std::function<void(SongOffer::Payment)> start) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->ShowVideo([level, start = std::move(start)] {
        start([level] {
            SongUnlocks::Unlock(level);
            return true;
        });
    });
}
}  // namespace

void SongOffer::Make(const MusicModel& song, bool askFirst, std::function<void(Payment)> start) {
    const int level = song.level;
    if (SongUnlocks::IsUnlocked(level)) {
        start(nullptr);
    } else if (song.price <= 0) {
        if (!askFirst) {
            ShowUnlockVideo(level, std::move(start));
            return;
        }
        PopupUnlockSong::Show(song.title, [level, start = std::move(start)] { ShowUnlockVideo(level, start); });
    } else if (Data().Gold() < song.price) {
        Toast::Show(Toast::NotEnoughGems);
    } else {
        start([level, price = song.price] {
            if (SongUnlocks::Buy(level, price)) return true;
            Toast::Show(Toast::NotEnoughGems);
            return false;
        });
    }
}

void SongOffer::PlayFromHome(const MusicModel& song) {
    Make(song, true, [song](Payment payment) { StartFromHome(song, payment); });
}

// The song starts once: in the play scene. A song fetched first is only selected here,
// not played, so its download does not start it at home as well.
void SongOffer::StartFromHome(const MusicModel& song, const Payment& payment) {
    if (SongFetch::HasAudio(song)) {
        if (payment && !payment()) return;
        SelectSong(song.level);
        StartMusicLevel(song.fileName);
        return;
    }
    SongFetch::Start(song, true, [level = song.level, fileName = song.fileName, payment] {
        if (payment && !payment()) {
            PopupDownload::Fail();
            return;
        }
        SelectSong(level);
        if (SongListController* list = SongListController::Instance()) list->Jump();
        PopupDownload::Done([fileName] { StartMusicLevel(fileName); });
    });
}
