/*
 * Collects the gifts on offer into `data` and serves them to a scrolling list as its data source.
 * Init rebuilds the vector, and Reload then has the list read it anew; the cells index straight
 * into `data`, so a call of Init needs a Reload after it.
 */
#include "screens/ListScrollGift.h"

#include "config/DataManager.h"
#include "platform/ui/SpriteLibrary.h"
#include "play/GameManager.h"
#include "play/SongInfo.h"
#include "screens/GiftCell.h"
#include "screens/SongUnlocks.h"

void ListScrollGift::OnDestroy() {
    // Lets go only while this is still the list's source, so one set later by someone else stays
    // in place.
    if (myScroller && myScroller->dataSource() == this) myScroller->SetDataSource(nullptr);
}

void ListScrollGift::Init() {
    data.clear();
    const DataManager& manager = Data();
    int balls = 0;
    for (int index = 0; index < DataManager::BallCount && balls < kMaxOfEach; ++index) {
        // Ball numbers count from 1, the vector from 0: index 0 asks about ball 1, yet the gift
        // keeps 0 as its id.
        if (manager.IsBallBought(index + 1)) continue;
        const BallModel& ball = manager.Balls()[static_cast<std::size_t>(index)];
        data.push_back(
            {.sprIcon = tw::SpriteLibrary::Find(ball.image), .type = TypeGift::Ball, .name = ball.name, .id = index});
        ++balls;
    }
    GameManager* game = GameManager::Instance();
    // Without a game manager the balls alone are offered.
    if (!game) return;
    int songs = 0;
    for (const SongInfo& song : game->songList) {
        if (songs >= kMaxOfEach) break;
        if (!song.data() || song.data()->price != -1 || SongUnlocks::IsUnlocked(song.data()->level)) continue;
        data.push_back({.type = TypeGift::Song, .song = song.data()});
        ++songs;
    }
}

void ListScrollGift::Reload() {
    if (!myScroller) return;
    myScroller->SetDataSource(this);
    myScroller->ReloadData();
}

int ListScrollGift::GetNumberOfCells(tw::ListView&) { return static_cast<int>(data.size()); }

float ListScrollGift::GetCellViewSize(tw::ListView&, int) { return kCellSize; }

tw::ListViewCell* ListScrollGift::GetCellView(tw::ListView& list, int dataIndex) {
    if (!songPrefabs) return nullptr;
    auto* cell = dynamic_cast<GiftCell*>(list.GetCellView(*songPrefabs));
    if (cell) cell->SetData(data[static_cast<std::size_t>(dataIndex)], dataIndex);
    return cell;
}
