// Beat play: in a Music level the ball's landings fall on the song's beats.
#include "config/DataManager.h"
#include "config/PlayConstants.h"
#include "content/SongBeatMaps.h"
#include "platform/Time.h"
#include "platform/audio/SoundManager.h"
#include "play/BackgroundMovingController.h"
#include "play/BeatPlaySettings.h"
#include "play/GameController.h"
#include "play/PlayReport.h"

namespace {
// How far ahead a landing is looked for; a ball further from any floor moves at its own pace.
constexpr float kLookAheadSeconds = 4.0f;
}  // namespace

void GameController::BeginBeatPlay() {
    _beatLock.End();
    _pulse.End();
    _beatWanted = _contentMode == EGameMode::Music && BeatPlaySettings::On();
    _motionClock = Now();
    _beatFloorIndex = -1;
}

float GameController::MotionNow() const { return _beatLock.Active() ? _motionClock : Now(); }

int GameController::FloorsToLanding() const {
    const float floor = _curFloor->transform()->position().y;
    const float reach = ballUp->position().y - PlayConstants::kSolidTriggerTop;
    int below = _curFloor->State() == EFloorState::Active ? 0 : 1;
    // A floor the ball is already within reach of, but has not met, is being passed.
    while (floor - static_cast<float>(below) * _motion.tuning.floorHeight >= reach && below < NUM_FLOOR) ++below;
    return below;
}

float GameController::MotionStep(EBallState state) {
    const float h = tw::Time::fixedDeltaTime;
    if (_beatWanted && !_beatLock.Active() && tw::SoundManager::IsMusicPlaying()) {
        _beatLock.Begin(SongBeatMaps::For(_musicContent.fileName), tw::SoundManager::MusicLength(),
                        BeatPlaySettings::LatencySeconds());
        _motionClock = Now();
        // The backdrop as drawn: the backdrop's controller may have put its theme's material on it.
        const BackgroundMovingController* backdrop = BackgroundMovingController::Instance();
        if (_beatLock.Active())
            _pulse.Begin(_matCylinder.get(), background ? background->material : nullptr,
                         backdrop ? backdrop->materials : std::vector<tw::Material*>{});
    }
    if (!_beatLock.Active()) return h;
    _beatLock.Follow(tw::SoundManager::MusicTime());
    float rate = 1;
    if (!isNewgame && _curFloor && (state == EBallState::Jumping || state == EBallState::Falling)) {
        const int below = FloorsToLanding();
        if (_curFloor->index + below != _beatFloorIndex) {
            _beatFloorIndex = _curFloor->index + below;
            _beatLock.NewStretch();
        }
        const float baseAbove = ballDown->position().y - (_curFloor->transform()->position().y -
                                                          static_cast<float>(below) * _motion.tuning.floorHeight);
        const float natural =
            _motion.SecondsToLanding(state, _motionClock, h, ballUp->localPosition().y, baseAbove,
                                     PlayConstants::kSolidTriggerTop, _isBallJumpScaleTopSwitched, kLookAheadSeconds);
        if (natural < kLookAheadSeconds) rate = static_cast<float>(_beatLock.Rate(natural));
    } else {
        _beatLock.NewStretch();
    }
    _motionClock += h * rate;
    return h * rate;
}

void GameController::ShowPulse() {
    if (_beatLock.Active())
        _pulse.Show(_isPause ? 0.0f : BeatPulse::Strength(*_beatLock.Map(), _beatLock.HeardInPass()));
}

void GameController::OnDestroy() { _pulse.End(); }

void GameController::DoNoteDrop() {
    if (_beatLock.Active() && _isStarted && _beatLock.OnBeat(kOnBeatDropSeconds) && onBeatDrop) onBeatDrop();
}

void GameController::DoNoteLanding() {
    if (!_beatLock.Active() || !_isStarted) return;
    _beatLock.NoteLanding();
    _beatFloorIndex = -1;
    PlayReport::SetBeatLandings(_beatLock.Landings(), _beatLock.OnBeatLandings());
}
