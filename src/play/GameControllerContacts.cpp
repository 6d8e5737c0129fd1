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
GameplayFloor* GameController::_FloorOf(const tw::Collider& collider) {
    for (tw::Transform* t = collider.transform()->parent(); t; t = t->parent())
        if (auto* floor = t->gameObject()->GetComponent<GameplayFloor>()) return floor;
    return nullptr;
}

void GameController::_RecordPass(GameplayFloor* floor, int combo, bool isPerfect) {
    _ballPassedHighestFloor = floor->Index;
    _ballCountComboFloor = combo;
    _ballCountBoostFloor -= 1;
    SetAcountCake(_amountCake + 1);
    if (OnPassFloor) OnPassFloor(combo, isPerfect);
}

void GameController::_Smash(GameplayFloor* floor) {
    floor->Deactive(true);
    const bool falling = _ball->State() == EBallState::Falling;
    if (floor->Index > _ballPassedHighestFloor) {
        const int combo = _ballCountComboFloor + 1;
        _RecordPass(floor, combo, falling && combo >= _motion.tuning.fallDestroyFromFloor);
    }
    if (falling) _Jump(floor);
}

void GameController::_OnBallTrigger(tw::Collider& other) {
    if (_isEnd || _isBallJustRevived) return;
    GameplayFloor* floor = _FloorOf(other);
    if (!floor) return;
    if (_curFloor && _curFloor->Index < floor->Index && _curFloor->State() == EFloorState::Active)
        _curFloor->Deactive(false);
    if (floor->Index > _floorCount - 8) _GenerateFloor();
    _curFloor = floor;
    if (floor->State() != EFloorState::Active) return;

    const EBallState state = _ball->State();
    const bool high = _IsComboHigh();
    tw::GameObject* object = other.gameObject();
    switch (object->layer) {
    case kLayerSafe:
        if ((state == EBallState::Jumping && _isBallJumpScaleBot) || (state == EBallState::Falling && !high)) {
            _ballCountComboFloor = 0;
            _ballCountBoostFloor = 0;
            _Jump(floor);
            const tw::Vector3 ball = _BallPosition();
            _HitFx(floor, tw::Vector3(ball.x, floor->transform()->position().y + kHitLift, ball.z));
        } else if (state == EBallState::Falling || state == EBallState::Boosting) {
            _Smash(floor);
        }
        break;
    case kLayerDeadly:
    case kLayerSpike:
    case kLayerWall:
        if ((state == EBallState::Falling && high) || state == EBallState::Boosting) {
            _Smash(floor);
        } else {
            if (object->layer == kLayerDeadly) _ResetBallPosition(floor);
            GameStatics::IsAnimating = true;
            _Die();
        }
        break;
    case kLayerDiamond:
        if (object->GetComponent<tw::Animator>() && object->name == "Diamond") {
            Sounds::Play(&Sounds::_Collect);
            object->name.clear();
            object->GetComponent<tw::Animator>()->Play("Hide");
            if (OnEarnDiamond) OnEarnDiamond();
        }
        break;
    case kLayerBoost:
        if (auto* itemAnimator = object->GetComponent<tw::Animator>();
            itemAnimator && itemAnimator->FirstClipName() == "gameplay_boost_show") {
            Sounds::Play(&Sounds::_Collect);
            itemAnimator->Play("Hide");
            _Boost();
        }
        break;
    case kLayerGap:
        if (state == EBallState::Falling || state == EBallState::Boosting) {
            floor->Deactive(high || state == EBallState::Boosting);
            if (floor->Index > _ballPassedHighestFloor) {
                _RecordPass(floor, _ballCountComboFloor + 1, false);
                _SetFxSpeedUp(_IsComboHigh());
            }
        } else if (state == EBallState::Jumping && _isBallJumpScaleBot) {
            _ball->SetState(EBallState::Falling);
            if (floor->Index > _ballPassedHighestFloor) _RecordPass(floor, 1, false);
        } else if (state == EBallState::Jumping) {
            if (floor->Index > _ballPassedHighestFloor) {
                _RecordPass(floor, _ballCountComboFloor + 1, false);
                _SetFxSpeedUp(_IsComboHigh());
            }
        }
        break;
    case kLayerFinish: _Finish(floor); break;
    case kLayerStart: {
        const tw::Vector3 ball = _BallPosition();
        _HitFx(floor, tw::Vector3(ball.x, floor->transform()->position().y + kHitLift, ball.z));
        break;
    }
    default: break;
    }
}

void GameController::_Finish(GameplayFloor* floor) {
    Sounds::Play(&Sounds::_Hit_and_die);
    const EBallState state = _ball->State();
    floor->Deactive(_IsComboHigh() || state == EBallState::Boosting);
    if (floor->Index > _ballPassedHighestFloor) {
        const int combo = _ballCountComboFloor + 1;
        _RecordPass(floor, combo, state == EBallState::Falling && combo >= _motion.tuning.fallDestroyFromFloor);
    }
    if (state == EBallState::Falling) _Jump(floor);
    GameplayScene* scene = GameplayScene::Instance();
    if (scene && scene->BarProcess) scene->BarProcess->LastFloor();
    _finishFloor = floor;
    _isFinishing = true;
    _finishDelay = StartRoutine(_Delay(kFinishDelaySeconds, [this] {
        _finishDelay = {};
        _FinishSteps();
    }));
    if (scene && _contentMode == EGameMode::Arcade) scene->ShowLevelComplete();
}
