/*
 * Passes the equipped ball's id to the showcase at start and on every Init, so a ball changed
 * while the container was hidden appears on return.
 */
#include "screens/BtnPlayController.h"

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "screens/BallShowcase.h"

void BtnPlayController::Start() { _ShowBall(); }

void BtnPlayController::_ShowBall() {
    if (Showcase) Showcase->SetPet(Data().BallId());
}

void BtnPlayController::Close() {
    if (Object) Object->SetActive(false);
}

void BtnPlayController::Init() {
    if (Object) Object->SetActive(true);
    _ShowBall();
}
