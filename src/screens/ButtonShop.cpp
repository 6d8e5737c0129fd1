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
    _ballId = Index;
    _data = data;
    _manager = Manager;
    if (imgBall) imgBall->SetSprite(tw::SpriteLibrary::Find(data.Image));
    if (txtPrice) txtPrice->SetText(data.Price > 0 ? PopupShop::PriceText(data.Price) : PopupShop::kVideoMark);
    RefreshLock();
}

void ButtonShop::RefreshLock() {
    if (_goLock) _goLock->SetActive(!Data().IsBallBought(_ballId));
}

void ButtonShop::Select(bool select) {
    RefreshLock();
    if (_goSelect) _goSelect->SetActive(select);
}

void ButtonShop::Unselect() {
    if (_goSelect) _goSelect->SetActive(false);
}

void ButtonShop::OnSelect() {
    if (GameStatics::Current().IsAnimating) return;
    Sounds::PlayButtonClick();
    PopupShop* shop = _manager.Get();
    if (!shop) return;
    DataManager& data = Data();
    if (data.IsBallBought(_ballId)) {
        shop->UnselectButton(data.BallId());
        data.SetBallId(_ballId);
    }
    shop->UpdateUI(_ballId);
}
