// Beat play: in a Music level the ball's landings fall on the song's beats.
#include <cmath>
#include <utility>

#include "config/DataManager.h"
#include "config/PlayConstants.h"
#include "content/SongBeatMaps.h"
#include "platform/Time.h"
#include "platform/audio/SoundManager.h"
#include "play/BackgroundMovingController.h"
#include "play/BeatPlaySettings.h"
#include "play/FloorArcs.h"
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
    _beatDropping = false;
}

float GameController::MotionNow() const { return _beatLock.Active() ? _motionClock : Now(); }

int GameController::FloorsToLanding() {
    const float floor = _curFloor->transform()->position().y;
    const float reach = ballUp->position().y - PlayConstants::kSolidTriggerTop;
    int below = _curFloor->State() == EFloorState::Active ? 0 : 1;
    // A floor the ball is already within reach of, but has not met, is being passed.
    while (floor - static_cast<float>(below) * _motion.tuning.floorHeight >= reach && below < NUM_FLOOR) ++below;
    // As the tower stands, the ball falls on through a gap, or where no piece is, and
    // lands on the first floor that has a piece to stop it anywhere across its width.
    const tw::Vector3 ball = BallPosition();
    const float yaw = std::atan2(ball.x, ball.z) * tw::Mathf::Rad2Deg;
    for (; below < NUM_FLOOR; ++below) {
        const GameplayFloor* next = ActiveFloor(_curFloor->index + below);
        if (!next) break;
        FloorArcs::Read(*next, _landingArcs);
        if (FloorArcs::Stops(_landingArcs, yaw)) break;
    }
    return below;
}

const GameplayFloor* GameController::ActiveFloor(int index) const {
    for (const auto& floor : _floors)
        if (floor && floor->index == index && floor->gameObject()->activeInHierarchy() &&
            floor->State() == EFloorState::Active)
            return floor.Get();
    return nullptr;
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

void GameController::DoNoteLanding() {
    // A drop lands on the beat within kOnBeatDropSeconds of one, as heard.
    const bool dropped = std::exchange(_beatDropping, false);
    if (!_beatLock.Active() || !_isStarted) return;
    if (dropped && _beatLock.OnBeat(kOnBeatDropSeconds) && onBeatDrop) onBeatDrop();
    _beatLock.NoteLanding();
    _beatFloorIndex = -1;
    PlayReport::SetBeatLandings(_beatLock.Landings(), _beatLock.OnBeatLandings());
}
