#include "screens/SongUnlocks.h"

#include <algorithm>

#include "playerdata/DataGameSave.h"

const std::vector<std::int32_t>& SongUnlocks::List() {
    DataGameSave::CheckInit();
    return DataGameSave::data->ListUnlockSong;
}

bool SongUnlocks::IsUnlocked(int level) {
    const std::vector<std::int32_t>& unlocked = List();
    return std::find(unlocked.begin(), unlocked.end(), level) != unlocked.end();
}

void SongUnlocks::Unlock(int level) {
    if (!IsUnlocked(level)) DataGameSave::data->ListUnlockSong.push_back(level);
    DataGameSave::SaveToLocal();
}
