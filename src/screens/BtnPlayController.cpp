/*
 * Shows the equipped ball's character on the play button, reading the ball id again at start and
 * whenever Init reveals the container.
 */
#include "screens/BtnPlayController.h"

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "screens/BallShowcase.h"

void BtnPlayController::Start() { ShowBall(); }

void BtnPlayController::ShowBall() {
    if (showcase) showcase->SetPet(Data().BallId());
}

void BtnPlayController::Close() {
    if (object) object->SetActive(false);
}

void BtnPlayController::Init() {
    if (object) object->SetActive(true);
    ShowBall();
}
