/*
 * Fills one shop cell and turns its taps into a highlight, equipping the ball as well when it is
 * owned. InitData has to run first, since the lock and the tap both go by the ball id and manager
 * it stores.
 */
#include "screens/ButtonShop.h"

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/PopupShop.h"

void ButtonShop::InitData(int Index, const BallModel& data, PopupShop* Manager) {
    ballId = Index;
    manager = Manager;
    if (imgBall) imgBall->SetSprite(tw::SpriteLibrary::Find(data.image));
    // A price of 0 or less shows the video mark instead of a number.
    if (txtPrice) txtPrice->SetText(data.price > 0 ? PopupShop::PriceText(data.price) : PopupShop::kVideoMark);
    RefreshLock();
}

void ButtonShop::RefreshLock() {
    if (goLock) goLock->SetActive(!Data().IsBallBought(ballId));
}

void ButtonShop::Select(bool select) {
    RefreshLock();
    if (goSelect) goSelect->SetActive(select);
}

void ButtonShop::Unselect() {
    if (goSelect) goSelect->SetActive(false);
}

void ButtonShop::OnSelect() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    PopupShop* shop = manager.Get();
    if (!shop) return;
    DataManager& data = Data();
    if (data.IsBallBought(ballId)) {
        // The previous ball's frame is cleared before SetBallId replaces the id that finds it.
        shop->UnselectButton(data.BallId());
        data.SetBallId(ballId);
    }
    // Runs for a locked ball too, which is highlighted without being equipped.
    shop->UpdateUI(ballId);
}
