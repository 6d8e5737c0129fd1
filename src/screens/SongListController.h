#pragma once
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ui/ListView.h"

class SongCellView;
class SongInfo;

// The data source of the home screen's song list: every song, the favourites or the
// player's own songs, one 210-unit row each, drawn by the recycling list view with rows
// made from `songPrefabs`. "My songs" without a song shows `EmptyHint` (how to add one).
class SongListController : public Singleton<SongListController>, public tw::IListViewDataSource {
public:
    static constexpr float kCellSize = 210.0f;

    tw::Ref<tw::ListView> myScroller;
    const tw::Prefab* songPrefabs = nullptr;
    // Says how to add a song of the player's; shown while "My songs" has no song.
    tw::Ref<tw::GameObject> emptyHint;
    // Says how to add a favourite; shown while the favourites tab has no song.
    tw::Ref<tw::GameObject> favouritesHint;
    // The songs shown, in order (entries of the game manager's song list).
    std::vector<SongInfo*> data;

    // Fills `data` for the tab shown and marks the selected song.
    void Init();
    // Scrolls at once so that the selected song's row is near the top; nothing
    // without a selected song.
    void Jump();
    // Redraws the list from `data` (and shows the favourites hint when it is empty).
    void Reload();
    // Puts the selected song at the top of the favourites shown (the stored
    // favourites do not change).
    void BonusFavorite();
    // The list's row at `row` was chosen: only its song is marked selected.
    void CellViewSelected(SongCellView* cellView);
    // The row of `Jump` for a selected song at `position` of a list of `count` rows on
    // `tab`; negative when the list should not move.
    static int JumpRow(int tab, int position, int count);

    int GetNumberOfCells(tw::ListView& list) override;
    float GetCellViewSize(tw::ListView& list, int dataIndex) override;
    tw::ListViewCell* GetCellView(tw::ListView& list, int dataIndex) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void KeepRows(const std::string& scene);
};
