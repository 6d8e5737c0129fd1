#include "screens/PopupFreeGift.h"

#include "config/DataManager.h"
#include "config/MyLocalizationManager.h"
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
std::string FreeText() { return MyClasses::MyLocalizationManager::Instance()->LoadKey("Free"); }
}  // namespace

void PopupFreeGift::Show() {
    if (PopupFreeGift* popup = CheckInstance()) popup->Appear();
}

std::string PopupFreeGift::GemsText(int gems) {
    return std::to_string(gems) + " " + MyClasses::MyLocalizationManager::Instance()->LoadKey("gems");
}

void PopupFreeGift::Appear() {
    Popups::Appear();
    SetData();
    _AnimateAppear();
}

void PopupFreeGift::SetData() {
    if (ListScrollGift* list = ListData.Get()) {
        list->Init();
        list->Reload();
    }
    if (TxtGemFree) TxtGemFree->SetText(GemsText(Data().AdVideoGemGift()));
    if (TxtGem) TxtGem->SetText(HomeManager::GemText(Data().Gold()));
    DataGameSave::CheckInit();
    const double remaining = RewardCountdown::Remaining(DataGameSave::data->GiftCountTime, Data().TimeDelay());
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
    _StartCountdown(remaining);
}

void PopupFreeGift::_ShowAvailable() {
    if (TxtTime) TxtTime->SetText(FreeText());
    CanCollect = true;
    if (ImgGift) ImgGift->color = tw::Color::White();
    if (IconGift) {
        IconGift->IsPlayStart = true;
        IconGift->CreateAnim();
    }
}

void PopupFreeGift::_StartCountdown(double seconds) {
    CanCollect = false;
    StopRoutine(_CountDown);
    if (IconGift) {
        IconGift->IsPlayStart = false;
        IconGift->StopAnim();
    }
    if (ImgGift) ImgGift->color = kLockedTint;
    _CountDown = StartRoutine(RewardCountdown::Run(TxtTime, seconds, [self = tw::Ref<PopupFreeGift>(this)] {
        if (self) self->_ShowAvailable();
    }));
}

// The gift's next time is written to the save file before the gems are given, so a
// crash never hands the same gift out twice.
void PopupFreeGift::OnClaimGem() {
    if (!CanCollect || !_TakeTap()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Track_claim_gem_giftshop();
    if (IconGift) {
        IconGift->IsPlayStart = false;
        IconGift->StopAnim();
    }
    DataManager& data = Data();
    DataGameSave::CheckInit();
    DataGameSave::data->GiftCountTime = RewardCountdown::Now(data.TimeDelay()).AddSeconds(data.TimeDelay() * 60.0);
    DataGameSave::SaveToLocal();
    data.AddGold(data.AdVideoGemGift());
    HomeReport::Count(HomeReport::GiftsClaimed);
    if (TxtGem) TxtGem->SetText(HomeManager::GemText(data.Gold()));
    _StartCountdown(RewardCountdown::Remaining(DataGameSave::data->GiftCountTime, data.TimeDelay()));
}

void PopupFreeGift::OnClose() { _CloseByButton(); }
