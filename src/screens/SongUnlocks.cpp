/*
 * Keeps the unlocked levels as a list in the save record; Buy() goes through Unlock(), which is
 * where the list grows and is saved.
 */
#include "screens/SongUnlocks.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
#include "playerdata/DataGameSave.h"
#include "services/GameServicesManager.h"

const std::vector<std::int32_t>& SongUnlocks::List() {
    DataGameSave::CheckInit();
    return DataGameSave::Record()->listUnlockSong;
}

bool SongUnlocks::IsUnlocked(int level) {
    // The player's own songs are theirs from the start.
    if (PlayerSongLevels::IsPlayerLevel(level)) return true;
    const std::vector<std::int32_t>& unlocked = List();
    return std::find(unlocked.begin(), unlocked.end(), level) != unlocked.end();
}

void SongUnlocks::Unlock(int level) {
    if (IsUnlocked(level)) return;
    // IsUnlocked() has gone through List() to get here, so the save record is already initialised.
    DataGameSave::Record()->listUnlockSong.push_back(level);
    DataGameSave::SaveToLocal();
    GameServicesManager* center = GameServicesManager::Instance();
    if (center && static_cast<int>(List().size()) >= GameServicesManager::Goal(AchievementNames::Unlock20songs))
        center->SubmitAchievement(AchievementNames::Unlock20songs);
}

bool SongUnlocks::Buy(int level, int price) {
    // A second purchase of the same song, as after a double tap, succeeds without taking gems
    // again.
    if (IsUnlocked(level)) return true;
    DataManager& data = Data();
    // An exact balance is enough: 100 gems buy a song priced 100 and leave 0.
    if (data.Gold() < price) return false;
    Unlock(level);
    data.SetGold(data.Gold() - price);
    return true;
}
