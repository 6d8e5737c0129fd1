#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/GameEnums.h"
#include "config/LevelModels.h"
#include "config/PlayConstants.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "play/BallMotion.h"
#include "play/BeatLock.h"
#include "play/BeatPulse.h"
#include "play/FloorArcs.h"
#include "play/GameplayBall.h"
#include "play/GameplayFloor.h"

class DataManager;
struct LevelDialogs;

// The play controller: builds the tower ahead of the ball from the level tables,
// moves the ball by hand, turns the tower with the player's drag, and reports what
// the ball meets through its events.
class GameController : public tw::Component {
public:
    static constexpr int NUM_FLOOR = 10;
    static constexpr int NUM_FIRST_FLOOR = 8;
    // How fast a held arrow key (or A/D) turns the tower.
    static constexpr float kKeyTurnDegreesPerSecond = 240.0f;
    static constexpr float kEffectSeconds = 5.0f;
    static constexpr float kFinishDelaySeconds = 1.5f;

    // Collision layers of the ball and the piece templates.
    using enum PlayConstants::Layer;

    // Scene content.
    tw::Ref<tw::Transform> map;
    tw::Ref<tw::MeshRenderer> background;
    tw::Ref<tw::ParticleSystem> particleBg;
    std::vector<tw::Ref<tw::MeshRenderer>> cylinders;
    tw::Ref<tw::Transform> dynamicCylinder;
    const tw::Prefab* prefabFloor = nullptr;
    tw::Ref<tw::Transform> floorsParent;
    tw::Ref<tw::Camera> mainCamera;
    tw::Ref<tw::Transform> ballDown;
    tw::Ref<tw::Transform> ballUp;
    tw::Ref<tw::GameObject> ballFxSpeedUp;
    tw::Vector3 ballDefaultPosition{0, 0, 0};
    tw::Vector3 ballDefaultFirstgamePosition{0, 0, 0};
    tw::Ref<tw::Text> txtPassedFloors;

    // Events, set by the play scene.
    std::function<void(int, bool)> onPassFloor;
    std::function<void()> onEarnDiamond;
    // In beat play, a drop through a gap that lands on the beat (at its landing).
    std::function<void()> onBeatDrop;
    std::function<void()> onDie;
    std::function<void()> onReachTheLastFloor;

    bool isNewgame = true;
    bool firstGame = true;
    int levelBoost = 0;
    int levelColor = 0;
    int amountLevelPassRating = 0;
    int amountPassShow = 0;

    void LoadConfig();
    void Initialize();
    // Pausing is refused while the ball is dead or the level is finishing.
    bool CanPause() const;
    void Pause();
    void Resume();
    void Revive();
    // Cuts the wait after the finish floor short: the finish steps run now. Nothing
    // when no finish is waiting.
    void SkipFinishDelay();

    int NumFloor();
    tw::Color UIColor() const { return _colorUI; }
    int PassedFloor() const { return _ballPassedHighestFloor; }
    bool IsFirstLive() const { return _isBallFirstLive; }
    int PassedFloors() const { return _passedFloors; }
    void SetPassedFloors(int value);

    // Read by the bot, the benchmarks and the tests.
    bool IsStarted() const { return _isStarted; }
    bool IsEnd() const { return _isEnd; }
    bool IsPaused() const { return _isPause; }
    int Combo() const { return _ballCountComboFloor; }
    GameplayBall* Ball() const { return _ball.Get(); }
    GameplayFloor* CurrentFloor() const { return _curFloor.Get(); }
    const std::array<tw::Ref<GameplayFloor>, NUM_FLOOR>& Floors() const { return _floors; }
    // The floor of `index` while it stands in play; null when none does.
    const GameplayFloor* ActiveFloor(int index) const;
    int FloorCount() const { return _floorCount; }
    float FloorHeight() const { return _motion.tuning.floorHeight; }
    const BeatLock& Beat() const { return _beatLock; }
    bool IsFxSpeedUpShown() const { return ballFxSpeedUp && ballFxSpeedUp->activeSelf(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    static constexpr float kHitLift = 0.01f;  // a splat sits this far above its floor
    static constexpr double kOnBeatDropSeconds = 0.060;

    struct FxUse {
        tw::Ref<tw::GameObject> fx;
        float returnAt = 0;
    };

    void FitScreen();
    void GenerateFloor();
    void SetUpBall();
    void ReadInput();
    // The desktop's turning keys, read as a drag is when no finger drags.
    void ReadKeys();
    // Turns the tower by `degrees`: a positive turn carries its front to the right (TowerTurn).
    void Turn(float degrees);
    void UpdateScale();
    void Squash(float dt, float speed, float lowest, bool& phase);
    void Recover(float dt, float speed);
    void Jump(GameplayFloor* floor);
    void Fall();
    void Boost();
    void Die();
    void ResetBallPosition(GameplayFloor* floor);
    void SetFxSpeedUp(bool on);
    void OnBallTrigger(tw::Collider& other);
    void Smash(GameplayFloor* floor);
    void RecordPass(GameplayFloor* floor, int combo, bool isPerfect);
    void Finish(GameplayFloor* floor);
    void FinishSteps();
    void FinishContinuation();
    // The dialogs of the finish steps, set on the play scene's conductor.
    static const LevelDialogs& Dialogs();
    // Which face the mid-game offer shows.
    struct OfferFace {
        bool isSong = false;
        bool isFull = false;  // every ball is owned: the "use" offer of a random ball
    };
    // By what is left to win: a song and a ball both left, a fair coin; one kind left,
    // that kind; nothing left, the "use" offer.
    static OfferFace ChooseOffer(bool songLeft, bool ballLeft);
    static bool IsSongLeft();
    static bool IsBallLeft();
    void HitFx(GameplayFloor* floor, tw::Vector3 position);
    void BreakFx(tw::Vector3 position);
    void ShowFx(tw::GameObject* fx, tw::Vector3 position);
    void ReturnFxBall();
    static void HandBackToPools(const std::string& scene);
    void ReturnExpiredFx();
    bool IsComboHigh() const { return _ballCountComboFloor >= _motion.tuning.fallDestroyFromFloor - 1; }
    bool IsFinite() const;
    // The level record of the current mode and level, from the tables.
    void TakeContent(DataManager& data);
    // The floor classes of the level taken, in Music or Arcade.
    const std::vector<EFloorType>& FloorTypes() const;
    int LevelFloorCount() const;
    static GameplayFloor* FloorOf(const tw::Collider& collider);
    // Waits `seconds`, then runs `action`; started on the controller, it stops with it.
    static tw::Routine Delay(float seconds, std::function<void()> action);
    float Now() const;
    // Beat play (GameControllerBeat.cpp): in Music mode the ball's motion runs on a clock of
    // its own, sped up or slowed down so that each landing falls on a beat (BeatLock).
    void BeginBeatPlay();
    // The motion's step for this fixed step: the fixed step, at the beat's rate in beat play.
    float MotionStep(EBallState state);
    // The clock the motion's start times are read on: the game's, or beat play's own.
    float MotionNow() const;
    void DoNoteLanding();
    // The scene's pulse for this frame, while beat play runs.
    void ShowPulse();
    // A drop through a gap: its landing is judged against the beat (DoNoteLanding).
    void DoNoteDrop() { _beatDropping = true; }
    // How many floors below the current one the ball will land on as the tower stands: the
    // first one it meets (none while the current one stands under the ball, else the first
    // below the ball's reach) that has no gap under the ball.
    int FloorsToLanding();
    tw::Vector3 BallPosition() const;

    // Tower.
    std::array<tw::Ref<GameplayFloor>, NUM_FLOOR> _floors;
    tw::Ref<GameplayFloor> _curFloor;
    int _floorIndex = 0;
    int _floorCount = 0;
    std::unique_ptr<tw::Material> _matBackground, _matCylinder, _matWhite, _matRed, _matParticleBG;
    tw::Color _colorUI = tw::Color::White();
    std::array<tw::Material, NUM_FLOOR> _matWhites, _matWhites2, _matReds, _matReds2;
    ArcadeModel _arcadeContent;
    MusicModel _musicContent;
    bool _hasContent = false;
    EGameMode _contentMode = EGameMode::Arcade;
    int _remainingDiamond = 0;
    int _remainingBoost = 0;
    int _passedFloors = 0;

    // Ball state.
    BallMotion _motion;  // the ball's height and when its jump, fall and boost began
    BeatLock _beatLock;
    BeatPulse _pulse;
    bool _beatWanted = false;      // a Music level with beat play on: the lock begins once the song plays
    float _motionClock = 0;        // beat play's motion clock
    int _beatFloorIndex = -1;      // the floor the current stretch of motion heads for
    FloorArcs::Arcs _landingArcs;  // reused every step
    bool _beatDropping = false;    // the ball fell through a gap since it last landed
    bool _isBallJumpScaleBot = false, _isBallJumpScaleTop = false, _isBallJumpScaleTopSwitched = false;
    int _ballCountComboFloor = 0;
    int _ballCountBoostFloor = 0;
    int _ballPassedHighestFloor = 0;
    int _ballId = 1;
    std::string _ballPath, _hitPath, _breakPath;  // the ball's template and its effects' pools
    bool _isBallFirstLive = true, _isBallJustRevived = false;
    bool _isStarted = false, _isEnd = false, _isSwiping = false, _isPause = false;
    bool _isFinishing = false;
    float _lastSwipeX = 0;
    tw::Ref<GameplayBall> _ball;
    tw::Ref<tw::GameObject> _ballObject;
    std::vector<FxUse> _listFxBall;
    tw::Ref<GameplayFloor> _finishFloor;
    tw::RoutineHandle _finishDelay;  // the wait after the finish floor, while it runs
};
