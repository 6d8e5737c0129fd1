// The play controller's contact rules: what the ball does when it meets a piece, an
// item, a gap, the finish floor or the start floor, by the collision layer it meets.
#include <string>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/render/Animator.h"
#include "play/GameController.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "play/Sounds.h"

// The floor a piece, an obstacle or an item belongs to: the nearest GameplayFloor above it.
GameplayFloor* GameController::FloorOf(const tw::Collider& collider) {
    // The walk starts at the parent, so a GameplayFloor on the collider's own object is not
    // considered. Running out of parents gives null, which makes OnBallTrigger ignore the contact.
    for (tw::Transform* t = collider.transform()->parent(); t; t = t->parent())
        if (auto* floor = t->gameObject()->GetComponent<GameplayFloor>()) return floor;
    return nullptr;
}

// Callers first check that the floor's index is above _ballPassedHighestFloor, so a floor met
// twice counts once. The counters are stored before onPassFloor runs, so a listener that reads the
// controller sees the new values.
void GameController::RecordPass(GameplayFloor* floor, int combo, bool isPerfect) {
    _ballPassedHighestFloor = floor->index;
    _ballCountComboFloor = combo;
    _ballCountBoostFloor -= 1;
    SetPassedFloors(_passedFloors + 1);
    if (onPassFloor) onPassFloor(combo, isPerfect);
}

// Breaks the floor and counts it if it is new. A falling ball then jumps off it, while a boosting
// ball gets no jump and carries on. With fallDestroyFromFloor at 3, a fall with combo 2 is already
// high; this floor makes it 3, which reports a perfect pass.
void GameController::Smash(GameplayFloor* floor) {
    floor->Deactivate(true);
    const bool falling = _ball->State() == EBallState::Falling;
    if (floor->index > _ballPassedHighestFloor) {
        const int combo = _ballCountComboFloor + 1;
        RecordPass(floor, combo, falling && combo >= _motion.tuning.fallDestroyFromFloor);
    }
    if (falling) Jump(floor);
}

void GameController::OnBallTrigger(tw::Collider& other) {
    if (_isEnd || _isBallJustRevived) return;
    GameplayFloor* floor = FloorOf(other);
    if (!floor) return;
    // Indices grow downwards, so this retires a higher floor the ball has left while it was still
    // active, as after a gap met while jumping.
    if (_curFloor && _curFloor->index < floor->index && _curFloor->State() == EFloorState::Active)
        _curFloor->Deactivate(false);
    // Keeps the tower built ahead of the ball: with _floorCount at 20, meeting floor 13 or later
    // generates more.
    if (floor->index > _floorCount - 8) GenerateFloor();
    _curFloor = floor;
    // The floor becomes current even when it is no longer active, and FloorsToLanding then starts
    // its search one floor lower. Stopping here keeps the other pieces of a broken floor from
    // acting.
    if (floor->State() != EFloorState::Active) return;

    const EBallState state = _ball->State();
    // Read before any case changes the combo, so the whole contact is judged by the combo the ball
    // arrived with.
    const bool high = IsComboHigh();
    tw::GameObject* object = other.gameObject();
    switch (object->layer) {
    case kLayerSafe:
        // A jumping ball lands only once _isBallJumpScaleBot is set; before that, touching a safe
        // piece does nothing.
        if ((state == EBallState::Jumping && _isBallJumpScaleBot) || (state == EBallState::Falling && !high)) {
            _ballCountComboFloor = 0;
            _ballCountBoostFloor = 0;
            Jump(floor);
            const tw::Vector3 ball = BallPosition();
            HitFx(floor, tw::Vector3(ball.x, floor->transform()->position().y + kHitLift, ball.z));
        } else if (state == EBallState::Falling || state == EBallState::Boosting) {
            Smash(floor);
        }
        break;
    case kLayerDeadly:
    case kLayerSpike:
    case kLayerWall:
        if ((state == EBallState::Falling && high) || state == EBallState::Boosting) {
            Smash(floor);
        } else {
            if (object->layer == kLayerDeadly) ResetBallPosition(floor);
            GameStatics::Current().isAnimating = true;
            Die();
        }
        break;
    case kLayerDiamond:
        if (object->GetComponent<tw::Animator>() && object->name == "Diamond") {
            Sounds::Play(&Sounds::collect);
            // Clearing the name makes the test above fail on another contact, so a diamond is
            // earned once.
            object->name.clear();
            object->GetComponent<tw::Animator>()->Play("Hide");
            if (onEarnDiamond) onEarnDiamond();
        }
        break;
    case kLayerBoost:
        if (auto* itemAnimator = object->GetComponent<tw::Animator>();
            itemAnimator && itemAnimator->FirstClipName() == "gameplay_boost_show") {
            Sounds::Play(&Sounds::collect);
            itemAnimator->Play("Hide");
            Boost();
        }
        break;
    case kLayerGap:
        if (state == EBallState::Falling || state == EBallState::Boosting) {
            floor->Deactivate(high || state == EBallState::Boosting);
            if (floor->index > _ballPassedHighestFloor) {
                RecordPass(floor, _ballCountComboFloor + 1, false);
                // Asks again instead of using `high`, because RecordPass has just raised the
                // combo. With fallDestroyFromFloor at 3, going from 1 to 2 turns the effect on
                // here.
                SetFxSpeedUp(IsComboHigh());
                if (state == EBallState::Falling) DoNoteDrop();
            }
        } else if (state == EBallState::Jumping && _isBallJumpScaleBot) {
            // The jump becomes a fall, and its combo starts afresh at 1.
            _ball->SetState(EBallState::Falling);
            if (floor->index > _ballPassedHighestFloor) RecordPass(floor, 1, false);
        } else if (state == EBallState::Jumping) {
            if (floor->index > _ballPassedHighestFloor) {
                RecordPass(floor, _ballCountComboFloor + 1, false);
                SetFxSpeedUp(IsComboHigh());
            }
        }
        break;
    case kLayerFinish: Finish(floor); break;
    case kLayerStart: {
        const tw::Vector3 ball = BallPosition();
        HitFx(floor, tw::Vector3(ball.x, floor->transform()->position().y + kHitLift, ball.z));
        break;
    }
    default: break;
    }
}

void GameController::Finish(GameplayFloor* floor) {
    Sounds::Play(&Sounds::hitAndDie);
    const EBallState state = _ball->State();
    // Must come before RecordPass, which raises the combo that IsComboHigh reads.
    floor->Deactivate(IsComboHigh() || state == EBallState::Boosting);
    if (floor->index > _ballPassedHighestFloor) {
        const int combo = _ballCountComboFloor + 1;
        RecordPass(floor, combo, state == EBallState::Falling && combo >= _motion.tuning.fallDestroyFromFloor);
    }
    if (state == EBallState::Falling) Jump(floor);
    GameplayScene* scene = GameplayScene::Instance();
    if (scene && scene->barProcess) scene->barProcess->LastFloor();
    _finishFloor = floor;
    _isFinishing = true;
    _finishDelay = StartRoutine(Delay(kFinishDelaySeconds, [this] {
        // The handle is emptied first, so no wait is on record while the finish steps run.
        _finishDelay = {};
        FinishSteps();
    }));
    // Arcade shows this at once, without waiting for the finish delay.
    if (scene && _contentMode == EGameMode::Arcade) scene->ShowLevelComplete();
}
