/*
 * Shows a percentage that runs on tweens, not on data received. It climbs to a random stop and
 * waits there until Done runs it on to 100 or Fail closes the dialog. Each run replaces the
 * previous one through _progress, so only one writes the label.
 */
#include "screens/PopupDownload.h"

#include <algorithm>
#include <string>

#include "content/Downloads.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/UiSpin.h"

void PopupDownload::Show(std::string_view song) {
    PopupDownload* popup = CheckInstance();
    if (!popup) return;
    popup->_song = song;
    if (!song.empty()) Downloads::Ensure().Songs().Watch(*popup, *popup);
    popup->Appear();
}

void PopupDownload::OnSongChanged(std::string_view fileName, SongState state) {
    if (state == SongState::Failed && !_song.empty() && fileName == _song) Fail();
}

void PopupDownload::Done(std::function<void()> action) {
    PopupDownload* popup = Instance();
    // With no dialog open there is no close to wait for, so the action runs at once and is not
    // lost.
    if (!popup || !popup->IsOpen()) {
        if (action) action();
        return;
    }
    popup->_onClose = std::move(action);
    // Starts from the stop even when the first run has not reached it: with a stop of 25, a quick
    // download jumps from 5 to 25.
    popup->RunProgress(static_cast<float>(popup->pausePercent), 100.0f, [self = tw::Ref<PopupDownload>(popup)] {
        if (!self) return;
        Stacks().clear();
        self->Disappear();
    });
}

void PopupDownload::Fail() {
    PopupDownload* popup = Instance();
    if (!popup || !popup->IsOpen()) return;
    // This may be the run that Done started, whose closing step must not follow a failure.
    tw::Tweens::Kill(popup->_progress);
    if (popup->panel) tw::Tweens::Kill(popup->panel->gameObject());
    popup->_onClose = nullptr;
    popup->Disappear();
}

void PopupDownload::Appear() {
    Popups::Appear();
    AnimateAppear();
    StartProgress();
}

void PopupDownload::Disappear() { AnimateDisappear(true); }

bool PopupDownload::IsOpen() const { return std::find(Stacks().begin(), Stacks().end(), this) != Stacks().end(); }

void PopupDownload::StartProgress() {
    UiSpin::Start(line.Get(), kSpinSeconds);
    ShowPercent(0);
    // The upper bound is exclusive, so the + 1 lets 39 come up too.
    pausePercent = tw::Random::Range(kRandomMin, kRandomMax + 1);
    RunProgress(0, static_cast<float>(pausePercent), nullptr);
}

void PopupDownload::RunProgress(float from, float to, std::function<void()> then) {
    tw::Tweens::Kill(_progress);
    tw::Tween& tween =
        tw::Tweens::Float(from, to, kProgressSeconds, [self = tw::Ref<PopupDownload>(this)](float value) {
            if (self) self->ShowPercent(value);
        }).SetEase(tw::Ease::Linear);
    if (then) tween.OnComplete(std::move(then));
    _progress = tween.Handle();
}

void PopupDownload::ShowPercent(float value) {
    if (txtPercent) txtPercent->SetText(std::to_string(static_cast<int>(value)) + "%");
}
