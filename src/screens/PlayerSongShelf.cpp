/*
 * Takes song files from a waiting queue into the import dialog one at a time, and brings the song
 * list, the selected level and the cassette's name into line after a song is added or deleted. The
 * queue and the retired imports belong to the game session, which the static methods reach through
 * Kept. OnHomeFrame drives the queue and starts at most one import per call.
 */
#include "screens/PlayerSongShelf.h"

#include <algorithm>

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "content/PlayerSongs.h"
#include "foundation/GameSession.h"
#include "platform/Input.h"
#include "platform/audio/SoundManager.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "playerdata/DataGameSave.h"
#include "screens/CassetteController.h"
#include "screens/PopupImportSong.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongListController.h"
#include "screens/Toast.h"

namespace {
constexpr char kNotDeleted[] = "The song could not be deleted.";
}  // namespace

// The game session's files waiting for import, and the imports given up whose worker
// step has not ended yet (ending the session waits for them).
struct PlayerSongShelf::Kept {
    std::deque<std::filesystem::path> queue;
    std::vector<std::unique_ptr<SongImport>> retired;
};

std::deque<std::filesystem::path>& PlayerSongShelf::Queue() { return GameSession::Current().Part<Kept>().queue; }

std::vector<std::unique_ptr<SongImport>>& PlayerSongShelf::Retired() {
    return GameSession::Current().Part<Kept>().retired;
}

void PlayerSongShelf::Ask(const std::filesystem::path& file) { Queue().push_back(file); }

void PlayerSongShelf::Retire(std::unique_ptr<SongImport> job) {
    if (job) Retired().push_back(std::move(job));
}

void PlayerSongShelf::OnHomeFrame() {
    // Done ahead of the early return below, so finished jobs are released even while another
    // import holds the dialog.
    std::erase_if(Retired(), [](const std::unique_ptr<SongImport>& job) { return job->Idle(); });
    for (std::string& dropped : tw::Input::TakeDroppedFiles()) Ask(dropped);
    if (Queue().empty() || PopupImportSong::Busy()) return;
    // Copied out first, because pop_front destroys the element that front refers to.
    const std::filesystem::path next = Queue().front();
    Queue().pop_front();
    PopupImportSong::Start(next, prover);
}

void PlayerSongShelf::Refresh() {
    Downloads::Ensure().Songs().Recheck();
    if (GameManager* manager = GameManager::Instance()) manager->GetPlayerSongs();
    if (SongListController* list = SongListController::Instance()) {
        list->Init();
        list->Reload();
        list->Jump();
    }
}

void PlayerSongShelf::Added(int level) {
    // The level and the tab are stored before Refresh, so the list is rebuilt with the new song
    // already selected.
    Data().musicLevel = level;
    GameStatics::Current().currentTab = SelectMusicManager::kTabMine;
    Refresh();
    SelectMusicManager::Show(SelectMusicManager::kTabMine);
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}

void PlayerSongShelf::Delete(int level) {
    // A selected song gives way to level 1 before its files go, so the selection does not point at
    // a deleted level.
    if (Data().musicLevel == level) {
        tw::SoundManager::StopMusic();
        GameStatics::Current().isPlaySong = false;
        Data().musicLevel = 1;
    }
    // On failure the song keeps its place among the favourites and the list is left as it is.
    if (!PlayerSongs::Delete(level)) {
        Toast::Show(kNotDeleted);
        return;
    }
    DataGameSave::CheckInit();
    std::erase(DataGameSave::Record()->listFavoriteSong, level);
    Refresh();
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}
