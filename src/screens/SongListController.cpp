/*
 * Chooses the songs for the current tab and hands them to the recycling list view, which asks back
 * for the row count, the size and a bound view per row. `data` holds pointers into the game
 * manager's lists, and the selected song is the shared `musicLevel`. After a change of tab or
 * songs the order is Init, Reload, Jump: fill, redraw, then scroll. When the scene unloads, the
 * row views go back to the pool.
 */
#include "screens/SongListController.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/GameEnums.h"
#include "content/Downloads.h"
#include "foundation/PoolManager.h"
#include "platform/SceneManager.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/SongInfo.h"
#include "playerdata/DataGameSave.h"
#include "screens/CassetteController.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongCellView.h"

namespace {

// 0 stands for an entry without a record; the selection code treats levels of 0 and below as no
// song.
int LevelOf(const SongInfo* song) { return song && song->data() ? song->data()->level : 0; }
}  // namespace

void SongListController::Start() {
    tw::SceneManager::AddUnloadingHook(&SongListController::KeepRows);
    Downloads::Ensure().Songs().Recheck();
    // The source must be set before Reload(), which makes the list view ask it for rows, and
    // Init() must have filled `data` by then.
    if (myScroller) myScroller->SetDataSource(this);
    Init();
    Reload();
    Jump();
}

void SongListController::OnDestroy() {
    // Another controller may have taken over the list view by now; its registration is left alone.
    if (myScroller && myScroller->dataSource() == this) myScroller->SetDataSource(nullptr);
    Singleton<SongListController>::OnDestroy();
}

// Pooled row views outlive the home screen: the next visit binds them again instead
// of making new ones. Songs stop telling rows of a list that is going.
void SongListController::KeepRows(const std::string&) {
    SongListController* list = Instance();
    if (!list) return;
    for (SongInfo* song : list->data) song->selectedChanged = nullptr;
    if (!list->myScroller) return;
    Toolkit::PoolManager* pools = Toolkit::PoolManager::Instance();
    for (tw::ListViewCell* row : list->myScroller->TakeCells()) pools->Return(row->gameObject());
}

void SongListController::Init() {
    data.clear();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    DataGameSave::CheckInit();
    const std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    const int tab = GameStatics::Current().currentTab;
    if (tab == SelectMusicManager::kTabMine) {
        // The entries are not owned here: the pointers hold only while the manager's lists keep
        // their elements in place, so Init() has to run again after a list changes.
        for (SongInfo& song : manager->playerSongList) data.push_back(&song);
    } else {
        for (SongInfo& song : manager->songList)
            if (tab == SelectMusicManager::kTabAll ||
                std::find(favourites.begin(), favourites.end(), LevelOf(&song)) != favourites.end())
                data.push_back(&song);
    }
    const int selected = Data().musicLevel;
    for (SongInfo* song : data) {
        if (LevelOf(song) == selected) {
            song->SetSelected(true);
        } else {
            // Cleared before the mark is removed, so the change does not reach a row that was
            // bound to this song earlier.
            song->selectedChanged = nullptr;
            song->SetSelected(false);
        }
    }
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}

int SongListController::JumpRow(int tab, int position, int count) {
    // Tab 0 goes no further than the third row from the end: of 10 songs, position 9 gives min(9,
    // 7) = 7. With 2 songs, position 1 gives -1, which the clamp lifts to 0. An empty list must
    // not reach the clamp, whose upper bound would then be below its lower one.
    if (tab == 0) return count > 0 ? std::clamp(std::min(position, count - 3), 0, count - 1) : -1;
    if (position < 0 || position >= count) return -1;
    // On the other tabs the last two positions step back by one: of 10 songs, 9 gives 8 and 8
    // gives 7, while 5 stays 5. A single song gives 0.
    if (position == count - 1) return std::max(0, count - 2);
    if (position == count - 2) return std::max(0, position - 1);
    return position;
}

void SongListController::Jump() {
    const int selected = Data().musicLevel;
    if (selected <= 0 || !myScroller) return;
    const auto it = std::find_if(data.begin(), data.end(), [&](const SongInfo* s) { return LevelOf(s) == selected; });
    // The selected song need not be in the tab shown; the list then keeps its position.
    if (it == data.end()) return;
    const int position = static_cast<int>(it - data.begin());
    const int row = JumpRow(GameStatics::Current().currentTab, position, static_cast<int>(data.size()));
    if (row >= 0) myScroller->JumpToIndex(row);
}

void SongListController::Reload() {
    if (myScroller) myScroller->ReloadData();
    if (favouritesHint)
        favouritesHint->SetActive(GameStatics::Current().currentTab == static_cast<int>(Category::Favorite) &&
                                  data.empty());
    if (emptyHint)
        emptyHint->SetActive(GameStatics::Current().currentTab == SelectMusicManager::kTabMine && data.empty());
}

void SongListController::BonusFavorite() {
    const int selected = Data().musicLevel;
    GameManager* manager = GameManager::Instance();
    // Level n sits at index n - 1 of `songList`, so the level must lie between 1 and the list's
    // size before it is used as an index below.
    if (selected <= 0 || !manager || selected > static_cast<int>(manager->songList.size())) return;
    const std::vector<std::int32_t>& favourites = DataGameSave::Record()->listFavoriteSong;
    if (std::find(favourites.begin(), favourites.end(), selected) != favourites.end()) return;
    SongInfo* song = &manager->songList[static_cast<std::size_t>(selected - 1)];
    // Comparing pointers is enough, as `data` holds the addresses of these same entries; a second
    // call therefore adds nothing.
    if (std::find(data.begin(), data.end(), song) != data.end()) return;
    // Every other song moves down one position, so the rows have to be bound again to get their
    // new `dataIndex`.
    data.insert(data.begin(), song);
    Reload();
}

void SongListController::CellViewSelected(SongCellView* cellView) {
    if (!cellView) return;
    // Goes by position and not by level, so it relies on the row having been bound since `data`
    // last changed.
    for (std::size_t i = 0; i < data.size(); ++i) data[i]->SetSelected(static_cast<int>(i) == cellView->dataIndex);
    if (CassetteController* cassette = CassetteController::Instance()) cassette->SetName();
}

int SongListController::GetNumberOfCells(tw::ListView&) { return static_cast<int>(data.size()); }

float SongListController::GetCellViewSize(tw::ListView&, int) { return kCellSize; }

tw::ListViewCell* SongListController::GetCellView(tw::ListView& list, int dataIndex) {
    if (!songPrefabs) return nullptr;
    auto* cell = dynamic_cast<SongCellView*>(list.GetCellView(*songPrefabs));
    if (!cell) return nullptr;
    // Pooled rows outlive this controller, so the callback holds a Ref and tests it. It is set
    // again at each binding, which points a reused row at the current list.
    cell->selected = [self = tw::Ref<SongListController>(this)](SongCellView* row) {
        if (self) self->CellViewSelected(row);
    };
    // `dataIndex` is not checked here; it must be below the count given by GetNumberOfCells().
    cell->SetData(data[static_cast<std::size_t>(dataIndex)], dataIndex);
    return cell;
}
