/*
 * Holds the steps the result dialogs share: starting a screenshot share under the tap lock, and
 * picking a song to promote and showing it in a cell. The pick works on plain level numbers, and
 * FillPromotedSong feeds it from the save record and the song list.
 */
#include "screens/ResultPopups.h"

#include <algorithm>

#include "foundation/DeviceActions.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "playerdata/DataGameSave.h"
#include "screens/SongResultBar.h"
#include "screens/Toast.h"

void ResultPopups::Share(tw::Component& host) {
    GameStatics::Current().isAnimating = true;
    Sounds::PlayButtonClick();
    host.StartRoutine(DeviceActions::ShareScreenshot([] { Toast::Show(kScreenshotSaved); }));
    // The timer alone lifts the lock here, whether or not the share routine has ended.
    tw::Tweens::DelayedCall(kShareLockSeconds, [] { GameStatics::Current().isAnimating = false; });
}

int ResultPopups::PromotedLevel(const std::vector<std::int32_t>& unlocked, int songCount) {
    // With five songs all unlocked the draw gives 1 to 4; a single song leaves nothing to offer.
    if (static_cast<int>(unlocked.size()) == songCount) return songCount > 1 ? tw::Random::Range(1, songCount) : 0;
    // Levels count from 1: with 1 and 3 unlocked out of four, the answer is 2.
    for (int level = 1; level <= songCount; ++level)
        if (std::find(unlocked.begin(), unlocked.end(), level) == unlocked.end()) return level;
    return 0;
}

void ResultPopups::FillPromotedSong(SongResultBar* cell) {
    GameManager* manager = GameManager::Instance();
    if (!cell || !manager) return;
    DataGameSave::CheckInit();
    std::vector<SongInfo>& songs = manager->songList;
    const int level = PromotedLevel(DataGameSave::Record()->listUnlockSong, static_cast<int>(songs.size()));
    // Level 1 sits at index 0, and the cell gets a pointer into the manager's own list, not a
    // copy.
    if (level > 0) cell->SetData(&songs[static_cast<std::size_t>(level - 1)], level - 1);
}
