// The play controller's finish flow: after the finish floor, the level's count-ups, then
// the rating request or the mid-game offer when they are due, then the next level.
#include <cassert>

#include "config/DataManager.h"
#include "foundation/DelayAndImageHelpers.h"
#include "platform/Random.h"
#include "play/GameController.h"
#include "play/GameManager.h"
#include "play/GameplayScene.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"
#include "services/AnalyticsManager.h"

tw::Routine GameController::Delay(float seconds, std::function<void()> action) {
    return DelayAndImageHelpers::CallAfterSeconds(seconds, std::move(action));
}

// Does nothing unless a delay is pending and a finish is under way. The routine is stopped and its
// handle cleared before FinishSteps, so a second call returns early and the level is not counted
// twice.
void GameController::SkipFinishDelay() {
    if (!_finishDelay || !_isFinishing) return;
    StopRoutine(_finishDelay);
    _finishDelay = {};
    FinishSteps();
}

void GameController::FinishSteps() {
    amountLevelPassRating += 1;
    amountPassShow += 1;
    levelColor += 1;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackPlayLevel(Data().arcadeLevel);
    // Holds a Ref instead of a bare pointer, so a dialog that calls back after the controller is
    // gone does nothing.
    auto continuation = [self = tw::Ref<GameController>(this)] {
        if (self) self->FinishContinuation();
    };
    DataGameSave::CheckInit();
    // The rating request goes first and returns with amountPassShow untouched, so an offer due at
    // the same finish waits for a later one. Counting from zero with both thresholds at 3, the
    // third finish asks for a rating and the fourth, with amountPassShow at 4, makes the offer in
    // Arcade mode.
    if (!DataGameSave::Record()->isRatted &&
        amountLevelPassRating >=
            DataHelper::GetInt(PrefKeys::number_level_showrating, PrefKeys::number_level_showrating_default)) {
        amountLevelPassRating = 0;
        Dialogs().showRating(continuation);
        return;
    }
    if (amountPassShow < DataHelper::GetInt(PrefKeys::number_level_showmusicballpopup,
                                            PrefKeys::number_level_showmusicballpopup_default) ||
        Data().gameMode != EGameMode::Arcade) {
        FinishContinuation();
        return;
    }
    amountPassShow = 0;
    const OfferFace face = ChooseOffer(IsSongLeft(), IsBallLeft());
    Dialogs().showMidGame(face.isSong, continuation, face.isFull);
}

const LevelDialogs& GameController::Dialogs() {
    const GameplayScene* scene = GameplayScene::Instance();
    assert(scene && "the play scene's conductor outlives its controller's finish steps");
    return scene->dialogs;
}

GameController::OfferFace GameController::ChooseOffer(bool songLeft, bool ballLeft) {
    // The draw is 0 or 1, so each kind has an even chance. isFull is set only when neither kind is
    // left.
    if (songLeft && ballLeft) return {tw::Random::Range(0, 2) == 0, false};
    if (songLeft) return {true, false};
    if (ballLeft) return {false, false};
    return {false, true};
}

bool GameController::IsSongLeft() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GetDataSongMidGame().data().has_value();
}

bool GameController::IsBallLeft() {
    for (int id = 1; id <= DataManager::BallCount; ++id)
        if (!Data().IsBallBought(id)) return true;
    return false;
}

void GameController::FinishContinuation() {
    isNewgame = true;
    SetFxSpeedUp(false);
    _isEnd = true;
    _ball->SetState(EBallState::Falling);
    // Counts the finish floor only when it lies beyond the highest one passed: index 30 after 29
    // adds one to the combo and takes one from the boost count.
    if (_finishFloor && _finishFloor->index > _ballPassedHighestFloor) {
        _ballPassedHighestFloor = _finishFloor->index;
        _ballCountComboFloor += 1;
        _ballCountBoostFloor -= 1;
        if (onPassFloor) onPassFloor(_ballCountComboFloor, false);
    }
    // Cleared before the callback, so its handler sees the finish as over.
    _isFinishing = false;
    if (onReachTheLastFloor) onReachTheLastFloor();
}
