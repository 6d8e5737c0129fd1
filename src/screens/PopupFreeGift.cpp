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
    if (ListScrollGift* list = ListData.Get()) {
        list->Init();
        list->Reload();
    }
    if (TxtGemFree) TxtGemFree->SetText(GemsText(Data().AdVideoGemGift()));
    if (TxtGem) TxtGem->SetText(HomeManager::GemText(Data().Gold()));
    DataGameSave::CheckInit();
    const double remaining = RewardCountdown::Remaining(DataGameSave::Record()->GiftCountTime, Data().TimeDelay());
    if (remaining < 0) {
        CanCollect = true;
        if (TxtTime) TxtTime->SetText(FreeText());
        if (ImgGift) ImgGift->color = tw::Color::White();
        tw::Tweens::DelayedCall(kIconDelaySeconds, [self = tw::Ref<PopupFreeGift>(this)] {
            if (self && self->CanCollect && self->IconGift) {
                self->IconGift->IsPlayStart = true;
                self->IconGift->CreateAnim();
            }
        });
        return;
    }
    StartCountdown(remaining);
}

void PopupFreeGift::ShowAvailable() {
    if (TxtTime) TxtTime->SetText(FreeText());
    CanCollect = true;
    if (ImgGift) ImgGift->color = tw::Color::White();
    if (IconGift) {
        IconGift->IsPlayStart = true;
        IconGift->CreateAnim();
    }
}

void PopupFreeGift::StartCountdown(double seconds) {
    CanCollect = false;
    StopRoutine(_countDown);
    if (IconGift) {
        IconGift->IsPlayStart = false;
        IconGift->StopAnim();
    }
    if (ImgGift) ImgGift->color = kLockedTint;
    _countDown = StartRoutine(RewardCountdown::Run(TxtTime, seconds, [self = tw::Ref<PopupFreeGift>(this)] {
        if (self) self->ShowAvailable();
    }));
}

// The gift's next time is written to the save file before the gems are given, so a
// crash never hands the same gift out twice.
void PopupFreeGift::OnClaimGem() {
    if (!CanCollect || !TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackClaimGemGiftshop();
    if (IconGift) {
        IconGift->IsPlayStart = false;
        IconGift->StopAnim();
    }
    DataManager& data = Data();
    DataGameSave::CheckInit();
    DataGameSave::Record()->GiftCountTime = RewardCountdown::Now(data.TimeDelay()).AddSeconds(data.TimeDelay() * 60.0);
    DataGameSave::SaveToLocal();
    data.AddGold(data.AdVideoGemGift());
    HomeReport::Count(HomeReport::GiftsClaimed);
    if (TxtGem) TxtGem->SetText(HomeManager::GemText(data.Gold()));
    StartCountdown(RewardCountdown::Remaining(DataGameSave::Record()->GiftCountTime, data.TimeDelay()));
}

void PopupFreeGift::OnClose() { CloseByButton(); }
