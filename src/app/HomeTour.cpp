/*
 * Plays through the home screen by itself: it scrolls the song list there and back, tries the
 * video, gift and shop buttons, then starts a level. Drive runs once per frame and does at most
 * one thing: feed a running drag, answer the top dialog, or take the next step. Steps open dialogs
 * and Answer deals with them on later frames, so the two share the per-visit flags that stop a
 * gift or purchase from being repeated. DialogPilot sets the pace and does the tapping.
 */
#include "app/HomeTour.h"

#include "app/DialogPilot.h"
#include "config/DataManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "playerdata/DataGameSave.h"
#include "screens/ButtonShop.h"
#include "screens/GiftCell.h"
#include "screens/HomeManager.h"
#include "screens/HomeReport.h"
#include "screens/ListScrollGift.h"
#include "screens/PopupDownload.h"
#include "screens/PopupFreeGift.h"
#include "screens/PopupShop.h"
#include "screens/PopupWatchAd.h"
#include "screens/Popups.h"
#include "screens/RewardCountdown.h"
#include "screens/SongCellView.h"
#include "screens/SongFetch.h"
#include "screens/SongListController.h"
#include "screens/SongUnlocks.h"
#include "services/AdManager.h"

namespace {

tw::Button* Named(const char* name) {
    HomeManager* home = HomeManager::Instance();
    return home ? Popups::FindButton(home->transform(), name) : nullptr;
}
}  // namespace

void HomeTour::Drive(float dt, DialogPilot& pilot) {
    _clock += dt;
    // A changed visit counter means the home screen was entered anew: the tour restarts and a
    // half-finished drag is dropped.
    if (HomeReport::Get(HomeReport::HomeVisits) != _visit) {
        _visit = HomeReport::Get(HomeReport::HomeVisits);
        _step = Step::Scroll;
        _giftTaken = _videoGiftTaken = _bought = _picked = false;
        _drag.Clear();
    }
    // A drag spans several frames, and nothing else may be tapped until it has run out.
    if (!_drag.Empty()) {
        _drag.Feed(_clock);
        return;
    }
    if (!pilot.Ready(dt)) return;
    if (!Popups::Stacks().empty()) {
        // A dialog that does not block raycasts yet is left alone, but it still holds back the
        // next step.
        if (Popups* top = Popups::Stacks().back().Get(); top && top->root && top->root->blocksRaycasts)
            Answer(*top, pilot);
        return;
    }
    Next(pilot);
}

void HomeTour::Answer(Popups& dialog, DialogPilot& pilot) {
    // The download dialog gets no tap; the tour waits until it leaves the stack.
    if (dynamic_cast<PopupDownload*>(&dialog)) return;
    tw::Button* button = nullptr;
    if (dynamic_cast<PopupWatchAd*>(&dialog)) {
        button = dialog.FindButton("OnClaim");
    } else if (auto* gifts = dynamic_cast<PopupFreeGift*>(&dialog); gifts && gifts->canCollect && !_giftTaken) {
        button = dialog.FindButton("OnClaimGem");
        // Set only when the button was found; either way a missing button falls through to closing
        // the dialog.
        _giftTaken = button != nullptr;
    } else if (gifts && !_videoGiftTaken && WantsVideoGift()) {
        button = GiftRow(*gifts);
        // Set even when no row fits, so the next pass closes the dialog instead of searching
        // again.
        _videoGiftTaken = true;
    } else if (auto* shop = dynamic_cast<PopupShop*>(&dialog); shop && !_bought) {
        const int ball = AffordableBall();
        // Buying takes two passes: the first taps the ball's entry, a later one finds it selected
        // and taps OnBuy. If the selection did not take, _picked stops a second try and the last
        // branch gives up.
        if (ball != 0 && shop->idSelect != ball && !_picked && ball <= static_cast<int>(shop->listButton.size())) {
            if (ButtonShop* pick = shop->listButton[static_cast<std::size_t>(ball - 1)].Get())
                button = pick->GetComponent<tw::Button>();
            _picked = true;
        } else if (ball != 0 && shop->idSelect == ball) {
            button = dialog.FindButton("OnBuy");
            _bought = true;
        } else {
            _bought = true;  // nothing to buy, or its button was out of reach: the shop is closed
        }
    }
    // Reached with no button chosen, this closes the dialog, or declines it where there is only
    // OnLoseIt.
    if (!button) button = dialog.FindButton("OnClose");
    if (!button) button = dialog.FindButton("OnLoseIt");
    if (button) pilot.Tap(*button);
}

// Most steps move _step on before they act, so a missing button skips that step rather than
// stalling the tour.
void HomeTour::Next(DialogPilot& pilot) {
    const SongListController* list = SongListController::Instance();
    switch (_step) {
    case Step::Scroll:
        _step = Step::ScrollBack;
        Drag(1);
        return;
    case Step::ScrollBack:
        // Waits for the list to stop gliding, so that the second drag starts from rest.
        if (list && list->myScroller && list->myScroller->velocity() != 0) return;
        _step = Step::Video;
        Drag(-1);
        return;
    case Step::Video: {
        if (list && list->myScroller && list->myScroller->velocity() != 0) return;
        _step = Step::Gift;
        const HomeManager* home = HomeManager::Instance();
        if (home && home->canCollect && home->btnAd && home->btnAd->activeInHierarchy())
            if (tw::Button* video = Named("WatchAd")) pilot.Tap(*video);
        return;
    }
    case Step::Gift: {
        _step = Step::Shop;
        DataGameSave::CheckInit();
        // Opens the gift dialog when the free gift's time has passed, or when this visit is due a
        // video gift.
        if (DataGameSave::Record()->giftCountTime < RewardCountdown::Now(Data().TimeDelay()) || WantsVideoGift())
            if (tw::Button* gift = Named("OnGift")) pilot.Tap(*gift);
        return;
    }
    case Step::Shop:
        _step = Step::Play;
        if (AffordableBall() != 0)
            if (tw::Button* shop = Named("OnSelectShop")) pilot.Tap(*shop);
        return;
    case Step::Play: {
        // Odd visits play an owned song and even ones endless; an odd visit with no suitable row
        // falls back to endless.
        tw::Button* song = _visit % 2 == 1 ? OwnedSongRow() : nullptr;
        // Done is reached only when the tap succeeds, so a missing or refused button is tried
        // again on a later frame.
        if (tw::Button* play = song ? song : Named("OnSelectPlayEndless"); play && pilot.Tap(*play)) _step = Step::Done;
        return;
    }
    case Step::Done: return;
    }
}

void HomeTour::Drag(float direction) {
    const SongListController* list = SongListController::Instance();
    if (!list || !list->myScroller) return;
    const tw::Vector2 from = list->myScroller->viewport()->WorldBounds().center();
    // The distance is a share of the screen height, and the sign of direction makes the second
    // drag undo the first.
    const tw::Vector2 to = from + tw::Vector2(0, direction * kDragDistance * static_cast<float>(tw::Screen::height));
    _drag.Drag(_clock, from, to, kDragSeconds, 12);
}

tw::Button* HomeTour::OwnedSongRow() {
    const SongListController* list = SongListController::Instance();
    if (!list || !list->myScroller) return nullptr;
    const tw::Rect view = list->myScroller->viewport()->WorldBounds();
    for (tw::ListViewCell* cell : list->myScroller->visibleCells()) {
        auto* row = dynamic_cast<SongCellView*>(cell);
        if (!row || !SongUnlocks::IsUnlocked(row->level) || !row->CheckAudio()) continue;
        const tw::Rect bounds = row->rectTransform()->WorldBounds();
        // Only rows wholly inside the viewport count: with a view from 200 to 1000, a row from 950
        // to 1050 is skipped.
        if (bounds.min().y < view.min().y || bounds.max().y > view.max().y) continue;
        if (tw::Button* bar = Popups::FindButton(row->transform(), "OnSelectSong")) return bar;
    }
    return nullptr;
}

bool HomeTour::WantsVideoGift() const {
    const AdManager* ads = AdManager::Instance();
    return _visit % kVisitsPerVideoGift == 0 && ads && ads->IsRewardedVideoAvailable();
}

tw::Button* HomeTour::GiftRow(const PopupFreeGift& gifts) {
    const ListScrollGift* list = gifts.listData.Get();
    if (!list || !list->myScroller) return nullptr;
    const tw::Rect view = list->myScroller->viewport()->WorldBounds();
    for (tw::ListViewCell* cell : list->myScroller->visibleCells()) {
        auto* row = dynamic_cast<GiftCell*>(cell);
        if (!row) continue;
        // A song gift needs a song whose audio is present; other gift types pass straight through.
        if (row->gift.type == TypeGift::Song && !(row->gift.song && SongFetch::HasAudio(*row->gift.song))) continue;
        const tw::Rect bounds = row->rectTransform()->WorldBounds();
        if (bounds.min().y < view.min().y || bounds.max().y > view.max().y) continue;
        if (tw::Button* bar = Popups::FindButton(row->transform(), "OnSelectSong")) return bar;
    }
    return nullptr;
}

// Returns the id of the cheapest unowned ball the player's gems cover, or 0 for none, which is
// free to mean that because ids start at 1.
int HomeTour::AffordableBall() {
    const DataManager& data = Data();
    int best = 0;
    for (int id = 1; id <= DataManager::BallCount; ++id) {
        const int price = data.Balls()[static_cast<std::size_t>(id - 1)].price;
        if (price <= 0 || price > data.Gold() || data.IsBallBought(id)) continue;
        // The strict comparison keeps the lower id on a tie: with 40 gems and prices 50, 30, 30,
        // the result is ball 2.
        if (best == 0 || price < data.Balls()[static_cast<std::size_t>(best - 1)].price) best = id;
    }
    return best;
}
