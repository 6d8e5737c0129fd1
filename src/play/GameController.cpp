/*
 * Builds the tower, moves the ball through it, and turns input into the tower's rotation.
 * LoadConfig takes the level's content, Initialize colours and lays the first floors and ends with
 * SetUpBall, and GenerateFloor reuses a ring of floor objects as the descent goes on. Update
 * handles input, effects and the ball's squash, while FixedUpdate asks BallMotion for each step
 * and acts on its outcome. The two share the ball's state, the motion's start times and the
 * stretch flags, so a change of state must keep all of these in step. The ball's height is split
 * in two: `ballDown` is the base that sinks, `ballUp` the bounce above it.
 */
#include "play/GameController.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "foundation/PoolManager.h"
#include "foundation/ResourceCache.h"
#include "platform/Collider.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/WorldPointer.h"
#include "play/BallMotion.h"
#include "play/GameManager.h"
#include "play/GameStatics.h"
#include "play/GameplayScene.h"
#include "play/PieceReserve.h"
#include "play/PlayReport.h"
#include "play/Sounds.h"
#include "play/TowerTurn.h"

using Toolkit::PoolManager;
using Toolkit::ResourceCache;

namespace {
constexpr std::size_t kFxCapacity = 32;
}  // namespace

void GameController::Awake() {
    tw::SceneManager::AddUnloadingHook(&GameController::HandBackToPools);
    // Starting at the threshold that Initialize tests makes the first set-up draw a theme.
    levelColor = Data().NumLevel();
    _listFxBall.reserve(kFxCapacity);
}

void GameController::Start() { FitScreen(); }

void GameController::FitScreen() {
    // Narrow screens get a wider view and a larger background: 1080 by 2340 is 0.46 and takes 71
    // degrees, 1080 by 2160 is 0.5 and takes 68. At 1080 by 1920, 0.56, the scene's own values
    // stay.
    const float aspect = static_cast<float>(tw::Screen::width) / static_cast<float>(tw::Screen::height);
    float fov = 0;
    float scale = 0;
    if (aspect <= 0.49f) {
        fov = 71.0f;
        scale = 7.0f;
    } else if (aspect <= 0.54f) {
        fov = 68.0f;
        scale = 6.0f;
    } else {
        return;
    }
    if (mainCamera) mainCamera->fieldOfView = fov;
    if (background) background->transform()->SetLocalScale(tw::Vector3(scale, scale, 1));
}

float GameController::Now() const { return tw::Time::time(); }

void GameController::SetPassedFloors(int value) {
    _passedFloors = value;
    if (txtPassedFloors) txtPassedFloors->SetText(std::to_string(value));
}

// ---- level set-up ---------------------------------------------------------------

void GameController::LoadConfig() {
    DataManager& data = Data();
    _ballId = data.BallId();
    _ballPath = PlayConstants::BallPath(_ballId);
    _hitPath = _ballPath + "_Hit";
    _breakPath = _ballPath + "_Break";
    _motion.tuning = data.BallConfig();
    // The level played is the one after the last passed, and it must be set before TakeContent,
    // which looks the arcade content up by it.
    if (data.gameMode != EGameMode::Music) data.arcadeLevel = data.ArcadePassedLevel() + 1;
    TakeContent(data);
}

void GameController::TakeContent(DataManager& data) {
    // The mode is kept with the content, so FloorTypes goes on reading the content that was taken
    // even if the selected mode changes later.
    _contentMode = data.gameMode;
    if (_contentMode == EGameMode::Music)
        _musicContent = data.GetMusicConfig(data.musicLevel);
    else
        _arcadeContent = data.GetArcadeConfig(data.arcadeLevel);
    _hasContent = true;
}

const std::vector<EFloorType>& GameController::FloorTypes() const {
    return _contentMode == EGameMode::Music ? _musicContent.floorTypes : _arcadeContent.floorTypes;
}

int GameController::LevelFloorCount() const { return static_cast<int>(FloorTypes().size()); }

bool GameController::IsFinite() const { return _contentMode == EGameMode::Arcade || _contentMode == EGameMode::Music; }

int GameController::NumFloor() {
    // The count may be asked for before LoadConfig has run, so the content is fetched on demand.
    // The result counts the end floor but not the start floor: 10 floor types give 11.
    if (!_hasContent) TakeContent(Data());
    return LevelFloorCount() + 1;
}

void GameController::Initialize() {
    DataManager& data = Data();
    _pulse.End();  // the looks back as they were before the theme is drawn again
    // These are private copies, so drawing a theme does not recolour the materials held in the
    // resource cache.
    if (!_matBackground) {
        const auto copy = [](const char* path) {
            return std::make_unique<tw::Material>(*ResourceCache::LoadMaterial(path, false));
        };
        _matBackground = copy("Materials/Background");
        _matCylinder = copy("Materials/Cylinder");
        _matWhite = copy("Materials/White");
        _matRed = copy("Materials/Red");
        _matParticleBG = copy("Materials/White");
    }
    // The theme is redrawn once enough levels have been finished since the last draw.
    if (data.gameMode == EGameMode::Music || levelColor >= data.NumLevel()) {
        if (data.gameMode != EGameMode::Music) levelColor = 0;
        data.GetColorConfig(*_matBackground, *_matCylinder, _colorUI, *_matWhite, *_matRed);
    }
    // The slot materials are made once per visit and recoloured at every set-up.
    for (int i = 0; i < NUM_FLOOR; ++i) {
        // Assigning the values keeps each slot's material object in place, and only its contents
        // change.
        _matWhites[static_cast<std::size_t>(i)] = *_matWhite;
        _matWhites2[static_cast<std::size_t>(i)] = *_matWhite;
        _matReds[static_cast<std::size_t>(i)] = *_matRed;
        _matReds2[static_cast<std::size_t>(i)] = *_matRed;
    }
    // The diamonds and boosts must be settled before the piece reserve and the floors below, which
    // both use them.
    if (data.gameMode == EGameMode::Music) {
        _remainingDiamond = _musicContent.diamond;
        _remainingBoost = 1;
    } else {
        _remainingDiamond = _arcadeContent.diamond;
        levelBoost += 1;
        _remainingBoost = levelBoost == 3 ? 1 : 0;
    }
    if (background) background->material = _matBackground.get();
    *_matParticleBG = *_matWhite;
    if (particleBg) particleBg->material = _matParticleBG.get();
    for (const auto& pole : cylinders)
        if (pole) pole->material = _matCylinder.get();
    if (dynamicCylinder) dynamicCylinder->gameObject()->SetActive(false);

    if (!_floors[0]) {
        for (int i = 0; i < NUM_FLOOR; ++i) {
            tw::GameObject* floor = tw::Instantiate(prefabFloor, floorsParent.Get());
            floor->name = std::to_string(i);
            _floors[static_cast<std::size_t>(i)] = floor->GetComponent<GameplayFloor>();
        }
    }
    for (const auto& floor : _floors) floor->gameObject()->SetActive(false);
    // The last level's floors give their pieces back and the pools make what this
    // level's tower can show at once, so the descent takes every piece from the pool.
    for (const auto& floor : _floors) floor->Clear();
    // The list mirrors what GenerateFloor will lay: the start floor, the level's own floors, then
    // the end floor of a finite level.
    std::vector<EFloorType> tower{EFloorType::Start};
    const std::vector<EFloorType>& types = FloorTypes();
    tower.insert(tower.end(), types.begin(), types.end());
    if (IsFinite()) tower.push_back(EFloorType::End);
    PieceReserve::Make(PieceReserve::ForLevel(data, tower, NUM_FLOOR, _remainingDiamond, _remainingBoost));
    // Both counters start at zero and advance together, so floor number k always goes into slot k
    // modulo NUM_FLOOR.
    _floorIndex = 0;
    _floorCount = 0;
    for (int i = 0; i < NUM_FIRST_FLOOR; ++i) GenerateFloor();
    _curFloor = _floors[0];
    SetUpBall();
}

void GameController::GenerateFloor() {
    const int n = LevelFloorCount();
    // Floors run from 0, the start, through 1 to n, the level's own, to n + 1, the end. With n =
    // 10 the last one laid is number 11, and further calls do nothing.
    if (IsFinite() && _floorCount > n + 1) return;
    // Floors go downwards from zero, each one `floorHeight` below the one before.
    const float y = -_motion.tuning.floorHeight * static_cast<float>(_floorCount);
    if (dynamicCylinder) {
        dynamicCylinder->gameObject()->SetActive(_floorCount >= 20);
        if (_floorCount >= 20) dynamicCylinder->SetLocalPosition(tw::Vector3(0, y, 0));
    }
    GameplayFloor* floor = _floors[static_cast<std::size_t>(_floorIndex)].Get();
    floor->gameObject()->SetActive(true);
    floor->Active();
    floor->index = _floorCount;
    floor->transform()->SetLocalPosition(tw::Vector3(0, y, 0));

    const std::vector<EFloorType>& types = FloorTypes();
    EFloorType type = EFloorType::Start;
    float rate = 0;
    if (_floorCount == 0) {
        type = EFloorType::Start;
    } else if (IsFinite() && _floorCount == n + 1) {
        type = EFloorType::End;
        rate = 150;
    } else {
        // The start floor takes number 0, so floor 1 reads the first entry of the list.
        type = types[static_cast<std::size_t>(_floorCount - 1)];
        const float t = static_cast<float>(type);
        // The rate grows with the cube of the type's number: a type numbered 3 gives 27 + 150 =
        // 177. The last floor before the end stays at 150 whatever its type.
        rate = _floorCount == n ? 150.0f : t * t * t + 150.0f;
    }
    const auto slot = static_cast<std::size_t>(_floorIndex);
    floor->SetData(type, _matWhites[slot], _matReds[slot], _matWhites2[slot], _matReds2[slot], _remainingDiamond,
                   _remainingBoost, rate);
    _floorIndex = (_floorIndex + 1) % NUM_FLOOR;
    _floorCount += 1;
}

void GameController::SetUpBall() {
    _isStarted = false;
    _isEnd = false;
    _isSwiping = false;
    _isFinishing = false;
    _finishDelay = {};
    _curFloor = _floors[0];
    // Effects from the previous run go back to their pools before the new ball is made.
    ReturnFxBall();
    if (_ballObject) tw::Destroy(_ballObject.Get());
    const tw::Prefab* prefab = ResourceCache::LoadPrefab(_ballPath);
    tw::GameObject* ball = tw::Instantiate(prefab, ballUp.Get());
    ball->transform()->SetLocalPosition(tw::Vector3(0));
    _ballObject = ball;
    _ball = ball->GetComponent<GameplayBall>();
    ball->SetActive(true);
    _ballCountComboFloor = 0;
    _ballPassedHighestFloor = 0;
    const tw::Vector3 base = firstGame ? ballDefaultFirstgamePosition : ballDefaultPosition;
    firstGame = false;
    ballDown->SetLocalPosition(base);
    ballUp->SetLocalPosition(tw::Vector3(0));
    // Each set-up makes a new ball object, so the trigger handler has to be attached again.
    _ball->SetOnTriggerEnter([this](tw::Collider& other) { OnBallTrigger(other); });
    if (ballFxSpeedUp) ballFxSpeedUp->SetActive(false);
    _isBallFirstLive = true;
    _isBallJustRevived = false;
    _isPause = false;
    // The ball begins in the air and drops onto the start floor; FixedUpdate turns that first drop
    // into a jump.
    _ball->SetState(EBallState::Falling);
    _motion.fallStartTime = Now();
    SetPassedFloors(0);
    BeginBeatPlay();
    if (GameManager* music = GameManager::Instance()) {
        if (Data().gameMode == EGameMode::Music) {
            music->PlayLevelMusic(Data().musicLevel, true);
        } else if (GameStatics::Current().playFirst) {
            GameStatics::Current().playFirst = false;
            music->PlayRandomMusicOnce();
        }
    }
}

// ---- every frame ----------------------------------------------------------------

void GameController::Update() {
    // Effects and the pulse are handled before the check below, so they go on while the game is
    // paused or the ball is dead.
    ReturnExpiredFx();
    ShowPulse();
    if (_isPause || !_ball || _ball->State() == EBallState::Die) return;
    ReadInput();
    UpdateScale();
}

// Only the presses nothing of the interface took reach the tower (WorldPointer): a
// tap on a button neither starts the level nor turns it.
void GameController::ReadInput() {
    const tw::Vector2 touch = tw::WorldPointer::position();
    if (tw::WorldPointer::GetDown()) {
        if (!_isSwiping)
            if (GameplayScene* scene = GameplayScene::Instance()) scene->LetsPlay();
        _isSwiping = true;
        // Only the distance moved since the last frame turns the tower, so a press by itself turns
        // nothing, wherever it falls.
        _lastSwipeX = touch.x;
    } else if (tw::WorldPointer::Get()) {
        // The pointer is held, but no press began a swipe here, so there is no earlier position to
        // measure from.
        if (!_isSwiping) return;
        if (!_isStarted) {
            _isStarted = true;
            // The start floor is what holds the ball before play. It gives way on the first frame
            // the press is held, not on the press itself.
            _floors[0]->Deactivate(false);
        }
        _isBallJustRevived = false;
        Turn(TowerTurn::Degrees(touch.x - _lastSwipeX, static_cast<float>(tw::Screen::width),
                                _motion.tuning.swipeSpeed));
        _lastSwipeX = touch.x;
    } else if (tw::WorldPointer::GetUp()) {
        _isSwiping = false;
    }
    ReadKeys();
}

void GameController::ReadKeys() {
    // Both keys together cancel out, and a swipe in progress takes precedence over the keys.
    const float direction =
        (tw::Input::GetKey(tw::Key::Right) ? 1.0f : 0.0f) - (tw::Input::GetKey(tw::Key::Left) ? 1.0f : 0.0f);
    if (direction == 0 || _isSwiping) return;
    if (!_isStarted) {
        if (GameplayScene* scene = GameplayScene::Instance()) scene->LetsPlay();
        _isStarted = true;
        _floors[0]->Deactivate(false);
    }
    _isBallJustRevived = false;
    // Held keys turn by elapsed time, so the speed does not depend on the frame rate.
    Turn(direction * kKeyTurnDegreesPerSecond * tw::Time::deltaTime());
}

void GameController::Turn(float degrees) {
    tw::Vector3 euler = map->localEulerAngles();
    euler.y += degrees;
    map->SetLocalEulerAngles(tw::Vector3(0, euler.y, 0));
}

// Width grows by what height loses, so a ball that starts at 1 by 1 keeps a sum of 2: at a lowest
// height of 0.8 the width ends at 1.2. Reaching the lowest point clears `phase`, after which
// UpdateScale turns to Recover.
void GameController::Squash(float dt, float speed, float lowest, bool& phase) {
    tw::Vector3 s = ballUp->localScale();
    s.y -= dt * speed;
    if (s.y <= lowest) {
        s.y = lowest;
        s.x = 2.0f - lowest;
        phase = false;
    } else {
        s.x += dt * speed;
    }
    ballUp->SetLocalScale(s);
}

void GameController::Recover(float dt, float speed) {
    tw::Vector3 s = ballUp->localScale();
    s.y += dt * speed;
    // Both sides are set to exactly 1 at the end, so an overshoot in the last frame leaves no
    // distortion.
    if (s.y >= 1.0f) {
        s.x = 1.0f;
        s.y = 1.0f;
    } else {
        s.x -= dt * speed;
    }
    ballUp->SetLocalScale(s);
}

void GameController::UpdateScale() {
    const float step = tw::Time::fixedDeltaTime;
    const float frame = tw::Time::deltaTime();
    const float y = ballUp->localScale().y;
    switch (_ball->State()) {
    case EBallState::Boosting:
        if (_ballCountBoostFloor <= 0) {
            // The fall takes over the boost's start time. Speed grows with the time since that
            // start, so the ball does not drop back to the speed of a fresh fall. FixedUpdate
            // makes the same change, and whichever runs first leaves nothing for the other.
            _motion.fallStartTime = _motion.boostStartTime;
            _ball->SetState(EBallState::Falling);
        } else if (y < 1.0f) {
            Recover(step, _motion.tuning.scaleBotSpeed);
        }
        break;
    case EBallState::Falling:
        if (_isBallJumpScaleTop)
            Squash(step, _motion.tuning.scaleTopSpeed, _motion.tuning.scaleTop, _isBallJumpScaleTop);
        else if (y < 1.0f)
            Recover(step, _motion.tuning.scaleTopSpeed);
        break;
    case EBallState::Jumping:
        if (_isBallJumpScaleBot) {
            Squash(frame, _motion.tuning.scaleBotSpeed, _motion.tuning.scaleBot, _isBallJumpScaleBot);
            // While the landing squash lasts, the jump's start is moved up to the present each
            // frame, so the jump's acceleration only begins to count once the squash is over.
            _motion.jumpStartTime = MotionNow();
            _isBallJumpScaleTopSwitched = false;
        } else if (_isBallJumpScaleTop) {
            Squash(frame, _motion.tuning.scaleTopSpeed, _motion.tuning.scaleTop, _isBallJumpScaleTop);
        } else if (y < 1.0f) {
            Recover(frame, _motion.tuning.scaleBotSpeed);
        }
        break;
    default: break;
    }
}

// ---- motion ---------------------------------------------------------------------

void GameController::ResetBallPosition(GameplayFloor* floor) {
    tw::Vector3 p = ballDown->position();
    // The base takes the floor's exact height and the bounce returns to zero, so whatever the ball
    // overshot in its last step is not carried into the jump.
    p.y = floor->transform()->position().y;
    ballDown->SetPosition(p);
    ballUp->SetLocalPosition(tw::Vector3(0));
}

void GameController::Jump(GameplayFloor* floor) {
    ResetBallPosition(floor);
    _isBallJumpScaleTop = false;
    // The landing squash starts now, and the stretch is armed again so that this jump can have its
    // own near the top.
    _isBallJumpScaleBot = true;
    _isBallJumpScaleTopSwitched = false;
    _ballCountComboFloor = 0;
    _motion.jumpStartTime = MotionNow();
    _ball->SetState(EBallState::Jumping);
    SetFxSpeedUp(false);
    DoNoteLanding();
}

void GameController::Fall() {
    // A ball already falling keeps its start time and its combo, so calling this again neither
    // slows it nor breaks the combo.
    if (_ball->State() != EBallState::Falling) {
        _ballCountComboFloor = 0;
        _motion.fallStartTime = MotionNow();
    }
    _ball->SetState(EBallState::Falling);
}

void GameController::Boost() {
    // A boost taken during a boost refills the floor count but keeps the start time, and with it
    // the speed already gained.
    _ballCountBoostFloor = _motion.tuning.boostNumFloor;
    if (_ball->State() != EBallState::Boosting) _motion.boostStartTime = MotionNow();
    _ball->SetState(EBallState::Boosting);
    if (ballFxSpeedUp) ballFxSpeedUp->SetActive(true);
}

void GameController::SetFxSpeedUp(bool on) {
    if (!ballFxSpeedUp) return;
    if (!on)
        ballFxSpeedUp->SetActive(false);
    else if (!ballFxSpeedUp->activeSelf())
        ballFxSpeedUp->SetActive(true);
}

void GameController::Die() {
    // The sound and the break effect belong to the first death only; a ball already dead skips
    // them.
    if (_ball->State() != EBallState::Die) {
        Sounds::Play(&Sounds::hitAndDie);
        BreakFx(BallPosition());
    }
    SetFxSpeedUp(false);
    _isEnd = true;
    _ball->SetState(EBallState::Die);
    if (onDie) onDie();
}

tw::Vector3 GameController::BallPosition() const { return ballUp->position(); }

void GameController::FixedUpdate() {
    if (_isPause || _isEnd || !_ball) return;
    const EBallState state = _ball->State();
    if (state == EBallState::Boosting && _ballCountBoostFloor <= 0) {
        _motion.fallStartTime = _motion.boostStartTime;
        _ball->SetState(EBallState::Falling);
        return;
    }
    // While `isNewgame` is set, landing is withheld from the motion; the check at the end of this
    // method ends the first drop instead.
    const bool canLand = _curFloor && _curFloor->State() == EFloorState::Active && !isNewgame;
    const float h = MotionStep(state);
    const BallMotion::Step step =
        _motion.Advance(state, MotionNow(), h, ballUp->localPosition().y, canLand, _isBallJumpScaleTopSwitched);
    // Apex and Landed return before the step's height is applied. At the apex the ball stays where
    // it is, and after a landing Jump has already placed it on the floor.
    switch (step.outcome) {
    case BallMotion::Outcome::Apex: Fall(); return;
    case BallMotion::Outcome::Landed: Jump(_curFloor.Get()); return;
    case BallMotion::Outcome::Stretch:
        _isBallJumpScaleTopSwitched = true;
        _isBallJumpScaleTop = true;
        break;
    case BallMotion::Outcome::Moved: break;
    }
    ballUp->SetLocalPosition(tw::Vector3(0, step.bounce, 0));
    // A step that does not lower the base needs nothing more; only a sinking base can reach the
    // start floor below.
    if (step.sink <= 0) return;
    tw::Vector3 base = ballDown->localPosition();
    base.y -= step.sink;
    ballDown->SetLocalPosition(base);
    // The first drop of a level lands on the start floor however fast it comes.
    if (state == EBallState::Falling && isNewgame && _curFloor &&
        ballDown->position().y <= _curFloor->transform()->position().y) {
        // This is cleared before the jump, so from the next step on landings are decided by the
        // motion.
        isNewgame = false;
        Jump(_curFloor.Get());
    }
}

// ---- pause, resume, revive ------------------------------------------------------

bool GameController::CanPause() const { return !_isFinishing && !(_ball && _ball->State() == EBallState::Die); }

void GameController::Pause() {
    // A ball that is dead or finishing the level leaves the game and its music unpaused.
    if (!CanPause()) return;
    tw::SoundManager::PauseMusic();
    _isPause = true;
    GameStatics::Current().isPause = true;
}

void GameController::Resume() {
    tw::SoundManager::ResumeMusic();
    _isPause = false;
    GameStatics::Current().isPause = false;
}

void GameController::Revive() {
    PlayReport::AddRevive();
    // The break effect is taken away before the ball it replaced is shown again.
    ReturnFxBall();
    _isBallFirstLive = false;
    _isBallJustRevived = true;
    _isEnd = false;
    if (_ballObject) _ballObject->SetActive(true);
    // The state is set directly, not through Jump, so the ball rises from where it died, no
    // landing is noted and the combo count is left alone.
    _ball->SetState(EBallState::Jumping);
    _motion.jumpStartTime = MotionNow();
    // The beat aimed at before the death no longer fits the new jump, so the next rate chooses
    // another.
    _beatLock.NewStretch();
    _beatDropping = false;
    tw::SoundManager::ResumeMusic();
}

// ---- effects --------------------------------------------------------------------

void GameController::ShowFx(tw::GameObject* fx, tw::Vector3 position) {
    fx->transform()->SetPosition(position);
    fx->SetActive(true);
    _listFxBall.push_back({fx, Now() + kEffectSeconds});
}

void GameController::HitFx(GameplayFloor* floor, tw::Vector3 position) {
    tw::GameObject* fx = PoolManager::Instance()->Use(_hitPath);
    if (!fx) return;
    // Hung under the floor, the effect moves and turns with it. The world position is set
    // afterwards, in ShowFx, so the change of parent cannot shift it.
    fx->transform()->SetParent(floor->transform(), false);
    fx->transform()->SetLocalRotation(tw::Quaternion(1, 0, 0, 0));
    ShowFx(fx, position);
    floor->AddHitFx(fx);
}

void GameController::BreakFx(tw::Vector3 position) {
    // The ball's object is only hidden, not destroyed, because Revive shows the same one again.
    if (_ballObject) _ballObject->SetActive(false);
    tw::GameObject* fx = PoolManager::Instance()->Use(_breakPath);
    if (fx) ShowFx(fx, position);
}

// Effects are handed back 5 seconds after they appeared; one handed back early is no
// longer listed, so a later reuse of the same copy is never taken away.
void GameController::ReturnExpiredFx() {
    const float now = Now();
    auto expired = [now](const FxUse& use) { return use.returnAt <= now; };
    // Everything expired is returned first, and the same test then removes it from the list. `now`
    // is read once, so both passes pick the same entries.
    for (const FxUse& use : _listFxBall)
        if (expired(use)) PoolManager::Instance()->Return(use.fx.Get());
    std::erase_if(_listFxBall, expired);
}

// A play field that is going hands its pieces and effects back to the pools, which
// outlive it: the next one builds its tower from them, and an effect still showing (a
// break effect under the pool's own holder) is not left running there for good.
void GameController::HandBackToPools(const std::string&) {
    for (GameController* controller : tw::FindObjectsOfType<GameController>(true)) {
        // Effects go back before the floors are cleared, since hit effects hang under those
        // floors.
        controller->ReturnFxBall();
        for (const auto& floor : controller->_floors)
            if (floor) floor->Clear();
    }
}

void GameController::ReturnFxBall() {
    // The pool manager is fetched only when there is something to return; with an empty list the
    // loop does not run and the null is never used.
    PoolManager* pools = _listFxBall.empty() ? nullptr : PoolManager::Instance();
    for (auto it = _listFxBall.rbegin(); it != _listFxBall.rend(); ++it) pools->Return(it->fx.Get());
    _listFxBall.clear();
}
