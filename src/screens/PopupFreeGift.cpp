/*
 * Shows a timed gem gift above a list of free balls and songs. SetData reads the saved next time
 * and picks one of two states: claimable now, or locked behind a countdown that ends in
 * ShowAvailable. A claim moves the saved time forward, pays the gems and locks the gift again;
 * canCollect is the flag that tells the two states apart.
 */
#include "screens/PopupFreeGift.h"

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playerdata/DataGameSave.h"
#include "screens/AnimIcon.h"
#include "screens/HomeManager.h"
#include "screens/HomeReport.h"
#include "screens/ListScrollGift.h"
#include "screens/RewardCountdown.h"
#include "services/AnalyticsManager.h"

namespace {

constexpr tw::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

// The gift's caption while it can be claimed.
std::string FreeText() { return Toolkit::LocalizationManager::Instance()->LoadKey("Free"); }
}  // namespace

void PopupFreeGift::Show() {
    if (PopupFreeGift* popup = CheckInstance()) popup->Appear();
}

std::string PopupFreeGift::GemsText(int gems) {
    return std::to_string(gems) + " " + Toolkit::LocalizationManager::Instance()->LoadKey("gems");
}

void PopupFreeGift::Appear() {
    Popups::Appear();
    SetData();
    AnimateAppear();
}

void PopupFreeGift::SetData() {
    if (ListScrollGift* list = listData.Get()) {
        list->Init();
        list->Reload();
    }
    if (txtGemFree) txtGemFree->SetText(GemsText(Data().AdVideoGemGift()));
    if (txtGem) txtGem->SetText(HomeManager::GemText(Data().Gold()));
    DataGameSave::CheckInit();
    const double remaining = RewardCountdown::Remaining(DataGameSave::Record()->giftCountTime, Data().TimeDelay());
    // Only a time already past counts as claimable; exactly 0 still goes through the countdown.
    if (remaining < 0) {
        canCollect = true;
        if (txtTime) txtTime->SetText(FreeText());
        if (imgGift) imgGift->color = tw::Color::White();
        // The icon starts a moment after the dialog opens. By then the dialog may be gone or the
        // gift claimed, so both are checked again.
        tw::Tweens::DelayedCall(kIconDelaySeconds, [self = tw::Ref<PopupFreeGift>(this)] {
            if (self && self->canCollect && self->iconGift) {
                self->iconGift->isPlayStart = true;
                self->iconGift->CreateAnim();
            }
        });
        return;
    }
    StartCountdown(remaining);
}

// Reached when a countdown runs out while the dialog still exists; here the icon starts without
// the delay.
void PopupFreeGift::ShowAvailable() {
    if (txtTime) txtTime->SetText(FreeText());
    canCollect = true;
    if (imgGift) imgGift->color = tw::Color::White();
    if (iconGift) {
        iconGift->isPlayStart = true;
        iconGift->CreateAnim();
    }
}

void PopupFreeGift::StartCountdown(double seconds) {
    canCollect = false;
    // Two countdowns side by side would both write the time label, and the older one could unlock
    // the gift too early.
    StopRoutine(_countDown);
    if (iconGift) {
        iconGift->isPlayStart = false;
        iconGift->StopAnim();
    }
    if (imgGift) imgGift->color = kLockedTint;
    _countDown = StartRoutine(RewardCountdown::Run(txtTime, seconds, [self = tw::Ref<PopupFreeGift>(this)] {
        if (self) self->ShowAvailable();
    }));
}

// The gift's next time is written to the save file before the gems are given, so a
// crash never hands the same gift out twice.
void PopupFreeGift::OnClaimGem() {
    // The lock is tested first, so a locked gift never gets as far as TakeTap.
    if (!canCollect || !TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClaimGemGiftshop();
    if (iconGift) {
        iconGift->isPlayStart = false;
        iconGift->StopAnim();
    }
    DataManager& data = Data();
    DataGameSave::CheckInit();
    // The delay is in minutes and AddSeconds wants seconds: 30 becomes 1800.
    DataGameSave::Record()->giftCountTime = RewardCountdown::Now(data.TimeDelay()).AddSeconds(data.TimeDelay() * 60.0);
    DataGameSave::SaveToLocal();
    data.AddGold(data.AdVideoGemGift());
    HomeReport::Count(HomeReport::GiftsClaimed);
    if (txtGem) txtGem->SetText(HomeManager::GemText(data.Gold()));
    // Measured from the saved time, so the label agrees with the save file. The call also clears
    // canCollect, which locks out a second claim.
    StartCountdown(RewardCountdown::Remaining(DataGameSave::Record()->giftCountTime, data.TimeDelay()));
}

void PopupFreeGift::OnClose() { CloseByButton(); }
