/*
 * Polls the storage state each frame and shows each of two notices, store reset and cannot save,
 * at most once per instance.
 */
#include "screens/StoreNotice.h"

#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/StorageSync.h"
#include "screens/Popups.h"
#include "screens/Toast.h"

void StoreNotice::Install() {
    tw::GameObject* host = tw::GameObject::Create("StoreNotice");
    tw::DontDestroyOnLoad(host);
    host->AddComponent<StoreNotice>();
}

void StoreNotice::Update() {
    const bool reset = !_toldReset && tw::Preferences::ReplacedDamagedStore();
    const bool cannotSave =
        !_toldCannotSave && (tw::Preferences::WriteFailures() > 0 || tw::StorageSync::Failures() > 0);
    // Without a canvas the flags stay unset, so the notice waits for a later frame.
    if ((!reset && !cannotSave) || !Popups::CanvasPopup3()) return;
    // A write failing after a reset is the news that matters more.
    Toast::Show(cannotSave ? kCannotSave : kStoreReset);
    // When both are due, only the write failure is shown, yet both count as told.
    _toldReset = _toldReset || reset;
    _toldCannotSave = _toldCannotSave || cannotSave;
}
