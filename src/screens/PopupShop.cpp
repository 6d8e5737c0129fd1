/*
 * Lets the player browse the balls, equip an owned one and obtain a locked one with gems or a
 * video. UpdateUI is the centre: it moves the highlight to idSelect, a ball id counted from 1, and
 * sets the caption for what OnBuy will do. A purchase is written to Data() first and then passes
 * through BoughtWhenKept, which waits for storage to settle before Bought equips the ball and
 * redraws. _keeping and _buyLockUntil hold back the action button during that wait and shortly
 * after the purchase.
 */
#include "screens/PopupShop.h"

#include <algorithm>

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "foundation/Utilities.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/GameStatics.h"
#include "screens/AnimIcon.h"
#include "screens/BallShowcase.h"
#include "screens/BtnPlayController.h"
#include "screens/ButtonShop.h"
#include "screens/HomeReport.h"
#include "screens/PopupConstants.h"
#include "screens/PurchaseCelebration.h"
#include "screens/Scenes.h"
#include "screens/Toast.h"
#include "services/AdManager.h"

void PopupShop::Show() {
    if (BtnPlayController* character = BtnPlayController::Instance()) character->Close();
    if (PopupShop* popup = CheckInstance()) popup->Appear();
}

std::string PopupShop::PriceText(int price) { return std::to_string(price) + " <sprite=\"Icon Gem\" index=0> "; }

std::string PopupShop::VideoText() {
    return std::string(kVideoMark) + " " + Toolkit::LocalizationManager::Instance()->LoadKey("Watch");
}

void PopupShop::Appear() {
    Popups::Appear();
    // The buttons are gathered once and kept for later openings; children without a ButtonShop are
    // skipped and do not shift the numbering.
    if (listButton.empty() && contain)
        for (tw::Transform* child : contain->transform()->children())
            if (auto* button = child->gameObject()->GetComponent<ButtonShop>()) listButton.emplace_back(button);
    const auto& balls = Data().Balls();
    // Ball ids start at 1, so button 0 gets id 1 and balls[0]; the shorter of the two lists ends
    // the loop.
    for (std::size_t a = 0; a < listButton.size() && a < balls.size(); ++a)
        if (listButton[a]) listButton[a]->InitData(static_cast<int>(a) + 1, balls[a], this);
    UpdateMoney();
    UpdateUI(Data().BallId());
    if (ojectShow) ojectShow->SetActive(true);
    AnimateAppear();
    if (iconEffect) iconEffect->CreateAnim();
}

void PopupShop::UpdateMoney() {
    if (txtMoney)
        txtMoney->SetText(" <sprite=\"Icon Gem\" index=0> " + Toolkit::Utilities::AddThousandSeparator(Data().Gold()));
}

ButtonShop* PopupShop::Button(int ballId) const {
    if (ballId < 1 || ballId > static_cast<int>(listButton.size())) return nullptr;
    return listButton[static_cast<std::size_t>(ballId - 1)].Get();
}

void PopupShop::UnselectButton(int ballId) {
    if (ButtonShop* button = Button(ballId)) button->Unselect();
}

void PopupShop::UpdateUI(int index) {
    const auto& balls = Data().Balls();
    if (index < 1 || index > static_cast<int>(balls.size())) return;
    // The old highlight goes first, while idSelect still names it.
    if (ButtonShop* previous = Button(idSelect)) previous->Select(false);
    idSelect = index;
    if (ButtonShop* current = Button(idSelect)) current->Select(true);
    if (showcase) showcase->SetPet(idSelect);
    const BallModel& ball = balls[static_cast<std::size_t>(idSelect - 1)];
    if (txtName) txtName->SetText(ball.name);
    Toolkit::LocalizationManager* texts = Toolkit::LocalizationManager::Instance();
    std::string caption, line;
    if (Data().IsBallBought(idSelect)) {
        Data().SetBallId(idSelect);
        caption = texts->LoadKey("PLAY");
        line = texts->LoadKey(kEquipped);
    } else if (ball.price <= 0) {
        caption = VideoText();
        line = texts->LoadKey("Watch a video to unlock this ball");
    } else {
        caption = PriceText(ball.price);
        line = texts->LoadKey("Unlock ball");
    }
    if (txtPrice) txtPrice->SetText(caption);
    if (contentBuy) contentBuy->SetText(line);
}

void PopupShop::OnClose() {
    // Undoes what Show and Appear set up: the preview is hidden if the shop still exists, and
    // BtnPlayController is started again either way.
    CloseByButton([self = tw::Ref<PopupShop>(this)] {
        if (self && self->ojectShow) self->ojectShow->SetActive(false);
        if (BtnPlayController* character = BtnPlayController::Instance()) character->Init();
    });
}

// Ownership is stored before the gems are taken, and both only after the balance and
// the ball's lock are read again at the moment of paying.
void PopupShop::OnBuy() {
    if (_keeping || tw::Time::unscaledTimeAsDouble() < _buyLockUntil || !TakeTap()) return;
    DataManager& data = Data();
    // Kept by value for the video callback, because the highlight may move before the reward
    // comes.
    const int id = idSelect;
    if (data.IsBallBought(id)) {
        data.gameMode = EGameMode::Arcade;
        Scenes::ChangeScene(SceneName::PlayScene);
        return;
    }
    const int price = data.Balls()[static_cast<std::size_t>(id - 1)].price;
    if (price <= 0) {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowVideo([self = tw::Ref<PopupShop>(this), id] {
                HomeReport::Count(HomeReport::VideosWatched);
                // The ball is granted even if the dialog is gone by now; only the display part
                // needs it.
                Data().BoughtBall(id);
                if (self) self->BoughtWhenKept(id);
            });
        return;
    }
    if (data.Gold() < price) {
        Toast::Show(Toast::NotEnoughGems);
        return;
    }
    data.BoughtBall(id);
    data.SetGold(data.Gold() - price);
    BoughtWhenKept(id);
}

// On the desktop the purchase is on the disk already; in the browser it is told once the
// page's copy of the data folder has kept it (or was refused, which the store notice tells).
void PopupShop::BoughtWhenKept(int id) {
    const tw::CopyLedger::Mark kept = tw::StorageSync::Now();
    if (kept.Settled()) {
        // Bought works on idSelect, so it is skipped when another ball has been highlighted
        // meanwhile; ownership is stored already.
        if (idSelect == id) Bought();
        return;
    }
    _keeping = true;
    StartRoutine(TellWhenKept(kept, id));
}

// The arguments come by value because the coroutine outlives the call that started it. _keeping is
// cleared whether or not the ball is still highlighted, otherwise the action would stay blocked.
tw::Routine PopupShop::TellWhenKept(tw::CopyLedger::Mark kept, int id) {
    co_await tw::WaitUntil([kept] { return kept.Settled(); });
    _keeping = false;
    if (idSelect == id) Bought();
}

void PopupShop::Bought() {
    HomeReport::Count(HomeReport::ShopPurchases);
    _buyLockUntil = tw::Time::unscaledTimeAsDouble() + kBuyLockSeconds;
    // The button of the ball equipped until now must be found before SetBallId replaces that id.
    UnselectButton(Data().BallId());
    Data().SetBallId(idSelect);
    UpdateUI(idSelect);
    UpdateMoney();
    if (celebration) celebration->Play();
}

// Slides the strip from its present place, held between its two ends: from 0, a value of -1 aims
// at -246 when there are at least four columns, while 1 would give 246 and is clamped to 0.
// isAnimating makes TakeTap refuse taps until the slide completes, so the next target starts from
// a settled position.
void PopupShop::OnClickButton(int value) {
    tw::RectTransform* strip = contentScroll.Get();
    if (!strip || !TakeTap(false)) return;
    GameStatics::Current().isAnimating = true;
    const float target = std::clamp(strip->anchoredPosition().x + static_cast<float>(value) * kStripStep,
                                    kStripLeftmost, kStripRightmost);
    tw::UiTweens::AnchoredPositionX(strip, target, kStripSeconds).OnComplete([] {
        GameStatics::Current().isAnimating = false;
    });
}

void PopupShop::Update() {
    const tw::RectTransform* strip = contentScroll.Get();
    if (!strip) return;
    const float x = strip->anchoredPosition().x;
    // SetActive is called only when the state has to change, though the test is repeated in each
    // Update. At x = 0 the left arrow is hidden.
    if (btnR && btnR->activeSelf() != (x > kStripLeftmost)) btnR->SetActive(x > kStripLeftmost);
    if (btnL && btnL->activeSelf() != (x < kStripRightmost)) btnL->SetActive(x < kStripRightmost);
}
