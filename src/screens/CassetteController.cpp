#include "screens/CassetteController.h"

#include "config/DataManager.h"
#include "config/PlayerSongLevels.h"
#include "platform/Ease.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "play/GameStatics.h"
#include "play/Sounds.h"
#include "screens/SongOffer.h"
#include "screens/Toast.h"
#include "screens/UiSpin.h"

void CassetteController::Start() {
    UiSpin::Start(circle1.Get(), kReelSecondsPerTurn);
    UiSpin::Start(circle2.Get(), kReelSecondsPerTurn);
    tw::RectTransform* floating = body ? body.Get() : dynamic_cast<tw::RectTransform*>(transform());
    if (floating)
        tw::UiTweens::AnchoredPositionY(floating, floating->anchoredPosition().y + kFloatHeight, kFloatSeconds)
            .SetEase(tw::Ease::InOutQuad)
            .SetLoops(-1, tw::LoopType::Yoyo);
    SetName();
    StartColourCycles();
}

void CassetteController::OnApplicationFocus(bool focus) {
    if (focus) StartColourCycles();
}

void CassetteController::SetName() {
    DataManager& data = Data();
    if (data.musicLevel == 0) data.musicLevel = 1;
    if (data.musicLevel >= 0 && txtSongTitle) txtSongTitle->SetTextCut(data.GetMusicConfig(data.musicLevel).title);
}

// The cassette makes the selected song's offer, as its row in the list does: a locked
// song is paid for (gems, or a video after asking) before it starts, so it is never
// played for free from here. Previewing stays free.
void CassetteController::OnPlay() {
    if (GameStatics::Current().isAnimating) return;
    Sounds::PlayButtonClick();
    DataManager& data = Data();
    const bool known =
        (data.musicLevel > 0 && data.musicLevel <= data.MusicHighestLevel()) || PlayerSongLevels::Find(data.musicLevel);
    if (!known) {
        Toast::Show(kNoSongSelected);
        return;
    }
    SongOffer::PlayFromHome(data.GetMusicConfig(data.musicLevel));
}

// A bar's running cycle is cancelled before a new one starts, so cycles never pile up.
void CassetteController::StartColourCycles() {
    for (const tw::Ref<tw::Image>& bar : listWave) {
        if (!bar) continue;
        tw::Tweens::Kill(bar.Get());
        Cycle(bar, 0);
    }
}

void CassetteController::Cycle(tw::Ref<tw::Image> bar, std::size_t step) {
    if (!bar) return;
    tw::UiTweens::ColorTo(bar.Get(), listColor[step], kColourSeconds)
        .OnComplete([self = tw::Ref<CassetteController>(this), bar, step] {
            if (self) self->Cycle(bar, (step + 1) % self->listColor.size());
        });
}
